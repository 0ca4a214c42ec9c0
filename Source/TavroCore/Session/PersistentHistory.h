#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro {

// A list that only grows at its front and shares its older nodes with every copy, so that a session and
// its successor hold one history at the cost of one node per command. Releasing walks the nodes this copy
// alone holds one by one, so a history of millions of nodes is freed without deep recursion.
template <typename Value> class PersistentHistory {
public:
    PersistentHistory() = default;
    PersistentHistory(const PersistentHistory&) = default;
    PersistentHistory(PersistentHistory&& other) noexcept
        : newest_(std::move(other.newest_)), count_(other.count_) {
        other.count_ = 0;
    }
    PersistentHistory& operator=(const PersistentHistory& other) {
        if (this != &other) {
            PersistentHistory copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    PersistentHistory& operator=(PersistentHistory&& other) noexcept {
        if (this != &other) {
            release();
            newest_ = std::move(other.newest_);
            count_ = other.count_;
            other.count_ = 0;
        }
        return *this;
    }
    ~PersistentHistory() { release(); }

    std::uint64_t count() const { return count_; }

    // This history with the value in front; throws std::overflow_error at the counter's end.
    PersistentHistory with(Value value) const {
        if (count_ == std::numeric_limits<std::uint64_t>::max()) {
            throw std::overflow_error("session counter limit reached");
        }
        PersistentHistory grown;
        grown.newest_ = std::make_shared<Node>(Node{std::move(value), newest_});
        grown.count_ = count_ + 1;
        return grown;
    }

    // Exactly count() values, oldest first; throws std::logic_error with the text when the nodes end early.
    std::vector<Value> oldestFirst(const char* incomplete) const {
        std::vector<const Node*> nodes;
        nodes.reserve(static_cast<std::size_t>(count_));
        const Node* node = newest_.get();
        for (std::uint64_t i = 0; i < count_; ++i) {
            if (node == nullptr) {
                throw std::logic_error(incomplete);
            }
            nodes.push_back(node);
            node = node->older.get();
        }
        std::vector<Value> values;
        values.reserve(nodes.size());
        for (auto at = nodes.rbegin(); at != nodes.rend(); ++at) {
            values.push_back((*at)->value);
        }
        return values;
    }

private:
    struct Node {
        Value value;
        std::shared_ptr<Node> older;
    };

    void release() noexcept {
        while (newest_ && newest_.use_count() == 1) {
            std::shared_ptr<Node> older = std::move(newest_->older);
            newest_ = std::move(older);
        }
        newest_.reset();
        count_ = 0;
    }

    std::shared_ptr<Node> newest_;
    std::uint64_t count_ = 0;
};

} // namespace tavro
