/*
 * Reads a stream line by line and collects its include directives with their line numbers. Each
 * line first loses its comments, then a single index moves over the rest: blanks, '#', blanks, the
 * word, blanks, the opening delimiter. A line that fails a step is skipped without an error. The
 * only state that passes from line to line is whether a block comment is open.
 */
#include "IncludeDirectives.h"

#include <cctype>
#include <string_view>

namespace layercheck {
namespace {

// Strips the comments from one line, carrying an open block comment over to the next. String and character
// literals are kept whole, so a "/*" inside one starts nothing.
std::string codeOf(std::string_view line, bool& inBlockComment) {
    std::string code;
    std::size_t i = 0;
    while (i < line.size()) {
        if (inBlockComment) {
            const std::size_t end = line.find("*/", i);
            if (end == std::string_view::npos) {
                break;
            }
            inBlockComment = false;
            // A comment counts as one space, so the text on either side of it does not join into
            // one word.
            code += ' ';
            i = end + 2;
        } else if (line.substr(i, 2) == "//") {
            break;
        } else if (line.substr(i, 2) == "/*") {
            inBlockComment = true;
            i += 2;
        } else if (line[i] == '"' || line[i] == '\'') {
            const char quote = line[i];
            code += line[i++];
            while (i < line.size() && line[i] != quote) {
                // An escaped character is copied along with its backslash, so \" does not end the
                // literal.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    code += line[i++];
                }
                code += line[i++];
            }
            if (i < line.size()) {
                code += line[i++];
            }
        } else {
            code += line[i++];
        }
    }
    return code;
}

void skipSpace(std::string_view text, std::size_t& i) {
    // isspace is undefined for negative values, which a plain char above 127 can have.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
}

} // namespace

std::string IncludeDirective::written() const {
    return angled ? "#include <" + header + ">" : "#include \"" + header + "\"";
}

std::vector<IncludeDirective> includeDirectivesOf(std::istream& source) {
    std::vector<IncludeDirective> directives;
    bool inBlockComment = false;
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
        // Runs before any test can skip the line, since every line may open or close a block
        // comment.
        const std::string code = codeOf(line, inBlockComment);
        std::size_t i = 0;
        skipSpace(code, i);
        if (i == code.size() || code[i] != '#') {
            continue;
        }
        ++i;
        skipSpace(code, i);
        constexpr std::string_view kInclude = "include";
        if (code.compare(i, kInclude.size(), kInclude) != 0) {
            continue;
        }
        i += kInclude.size();
        skipSpace(code, i);
        if (i == code.size() || (code[i] != '"' && code[i] != '<')) {
            continue; // a computed include names no header we could judge
        }
        const bool angled = code[i] == '<';
        // For "#include <a/b.h>", i is 9 and end is 15, so the header is the 5 characters from 10.
        const std::size_t end = code.find(angled ? '>' : '"', i + 1);
        if (end == std::string::npos) {
            continue;
        }
        directives.push_back({number, code.substr(i + 1, end - i - 1), angled});
    }
    return directives;
}

} // namespace layercheck
