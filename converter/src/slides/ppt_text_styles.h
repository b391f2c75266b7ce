#pragma once
// The styles of a legacy PowerPoint text box: its paragraph runs (indent level, bullet) with the
// extension each paragraph's first character names, and the extensions of a shape that tell
// which paragraphs are numbered.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pagemill {

struct ParagraphStyle {
    std::size_t count;  // characters it covers
    int level;
    std::optional<bool> bullet;  // unset: as the placeholder's master has it
    unsigned extension = 0;      // the index of its first character's entry among the shape's extensions
};

// The paragraph runs of a text style atom's body, then its character runs for the extension each
// paragraph starts in. A run that cannot be read ends the list.
std::vector<ParagraphStyle> paragraph_styles(std::string_view atom, std::size_t text_size);

// A shape's paragraph extensions (the body of a StyleTextProp9 atom), by index: the number an
// automatically numbered paragraph starts from, none for one that is not numbered.
std::vector<std::optional<int>> numbering_extensions(std::string_view atom);

}  // namespace pagemill
