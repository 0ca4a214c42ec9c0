#pragma once

#include <istream>
#include <string>
#include <vector>

namespace layercheck {

struct IncludeDirective {
    int line = 0;
    std::string header; // as written between the delimiters
    bool angled = false;

    // The directive as it reads in the source, for messages.
    std::string written() const;
};

// Every #include of a source file, in order; includes inside comments are not directives.
std::vector<IncludeDirective> includeDirectivesOf(std::istream& source);

} // namespace layercheck
