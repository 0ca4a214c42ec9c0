#pragma once

#include <cstdint>

namespace tavro::saga {

// A loaded campaign arrives in a new holder whose ledger generation counts afresh, so the number alone may
// repeat across holders. The watch turns (holder, generation) into one number that moves whenever either
// does.
class FTavroLedgerGenerationWatch {
public:
    std::uint64_t Observe(const void* Holder, std::uint64_t Generation) {
        if (Holder != SeenHolder || Generation != SeenGeneration) {
            SeenHolder = Holder;
            SeenGeneration = Generation;
            ++Shown;
        }
        return Shown;
    }

private:
    const void* SeenHolder = nullptr;
    std::uint64_t SeenGeneration = 0;
    std::uint64_t Shown = 0;
};

} // namespace tavro::saga
