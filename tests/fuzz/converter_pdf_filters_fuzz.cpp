// The stream filters on arbitrary bytes: each decoder alone, the predictors with a layout taken
// from the first bytes, and the bytes as the content stream of a page under each filter chain.
// Each must end within its bounds, whatever it reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bounds.h"
#include "converter_fixtures.h"
#include "pagemill/pagemill.h"
#include "pdf/stream_filters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pdf = pagemill::pdf;
    namespace fx = converter_fixtures;
    std::string input(reinterpret_cast<const char*>(data), size);
    pagemill::InflateBudget budget{1u << 20};
    (void)pdf::decode_ascii_hex(input);
    (void)pdf::decode_ascii85(input);
    (void)pdf::decode_lzw(input, true, 1u << 20, budget);
    (void)pdf::decode_lzw(input, false, 1u << 20, budget);
    (void)pdf::decode_run_length(input, 1u << 20, budget);
    if (size >= 4) {
        pdf::Predictor predictor{data[0] % 16, data[1] % 5 + 1, 1 << (data[2] % 5), data[3] % 64 + 1};
        (void)pdf::undo_predictor(input.substr(4), predictor);
    }
    const char* chains[] = {
        "/Filter /LZWDecode",
        "/Filter /LZWDecode /DecodeParms << /EarlyChange 0 /Predictor 12 /Columns 5 >>",
        "/Filter /RunLengthDecode",
        "/Filter [/A85 /Fl] /DecodeParms [null << /Predictor 2 /Colors 3 /BitsPerComponent 4 /Columns 7 >>]",
        "/Filter [/AHx /LZW /RL]",
    };
    for (const char* chain : chains) {
        std::string file = fx::pdf_file({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                         "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
                                         "<< /Length " + std::to_string(size) + " " + chain + " >>\nstream\n" + input + "\nendstream"});
        (void)pagemill::convert(fx::bytes(file), pagemill::Format::pdf);
    }
    return 0;
}
