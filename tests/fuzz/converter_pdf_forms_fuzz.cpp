// The walk through a page's forms and annotations on arbitrary bytes: as the content of forms
// that may draw each other (and themselves), as a form's matrix and resources, and as the
// appearance entries, flags and values of the page's annotations (free text, fields), and as the
// configuration of optional content. Each must end, whatever it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "pagemill/pagemill.h"

namespace {

std::string stream(const std::string& entries, const std::string& data) {
    return "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    std::string input(reinterpret_cast<const char*>(data), size);
    const std::string resources =
        "/Resources << /Font << /F1 4 0 R >> /XObject << /A 6 0 R /B 7 0 R /C 8 0 R >> /Properties << /P 6 0 R /Q 9 0 R >> >>";
    const std::string file = fx::pdf_file({
        // Half the inputs ask for the fields' appearances to be made from their values, the
        // other half configure the optional content.
        std::string("<< /Type /Catalog /Pages 2 0 R ") +
            (size % 2 ? "/AcroForm << /NeedAppearances true >>" : "/OCProperties << /D << " + input + " >> >>") + " >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R " + resources + " /Contents 5 0 R /Annots [9 0 R 10 0 R << " + input + " >>] >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        stream("", "/A Do BT /F1 10 Tf (page) Tj ET " + input),
        stream("/Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 5 5]", input + " /B Do /A Do"),
        stream("/Subtype /Form /BBox [0 0 10 10] " + input, "/C Do BT /F1 10 Tf (form) Tj ET"),
        stream("/Subtype /Form /BBox " + input, input),
        "<< /Subtype /Widget /Rect [0 0 50 50] /AP << /N << /On 6 0 R /Off 7 0 R >> >> " + input + " >>",
        "<< /Subtype /FreeText /Rect [0 0 50 50] /Contents " + input + " /DA " + input + " >>",
        "<< /Subtype /Widget /Rect [0 0 50 50] /FT /Tx /Parent 12 0 R /V " + input + " >>",
        "<< /Subtype /Stamp /Rect " + input + " /AP << /N 8 0 R >> >>",
    });
    (void)pagemill::convert(fx::bytes(file), pagemill::Format::pdf);
    return 0;
}
