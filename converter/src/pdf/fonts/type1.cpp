#include "pdf/fonts/type1.h"

#include <vector>

#include "pdf/pdf_objects.h"

namespace pagemill::pdf::fonts {

std::optional<EncodingNames> read_type1_encoding(std::string_view program) {
    std::size_t at = program.find("/Encoding");
    if (at == std::string_view::npos) return std::nullopt;
    // The clear text ends where the encrypted part begins.
    program = program.substr(0, program.find("eexec", at));
    Parser parser(program, at + 9);
    EncodingNames names;
    std::vector<Object> recent;  // the last operands: dup, code, name
    bool any = false;
    while (auto next = parser.next()) {
        if (!*next) break;
        Object object = std::move(next->value());
        if (const Keyword* keyword = object.keyword()) {
            if (keyword->text == "StandardEncoding") return standard_encoding();
            if (keyword->text == "put" && recent.size() >= 2) {
                auto code = recent[recent.size() - 2].number();
                const Name* name = recent.back().name();
                if (code && name && *code >= 0 && *code < 256) {
                    names[static_cast<std::size_t>(*code)] = name->text;
                    any = true;
                }
            }
            if (keyword->text == "def" || keyword->text == "readonly") break;
            recent.clear();
            continue;
        }
        if (recent.size() == 2) recent.erase(recent.begin());
        recent.push_back(std::move(object));
    }
    if (!any) return std::nullopt;
    return names;
}

}  // namespace pagemill::pdf::fonts
