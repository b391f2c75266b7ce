// Decodes one brotli stream through 4 KiB working buffers.
#include <webshell/assets.h>

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <memory>

namespace webshell {
namespace {

constexpr std::size_t working_buffer_size = 4096;

struct DecoderDeleter {
    void operator()(BrotliDecoderState* state) const { BrotliDecoderDestroyInstance(state); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> brotli_decode(std::span<const std::uint8_t> stream,
                                                       std::size_t expected_size) {
    std::unique_ptr<BrotliDecoderState, DecoderDeleter> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr));
    if (!decoder) return std::nullopt;

    std::vector<std::uint8_t> decoded;
    decoded.reserve(expected_size);  // one allocation: growing by doubling costs page faults
    std::array<std::uint8_t, working_buffer_size> out;
    std::span<const std::uint8_t> unread = stream;
    std::size_t available_in = 0;
    const std::uint8_t* next_in = unread.data();

    for (;;) {
        if (available_in == 0 && !unread.empty()) {
            available_in = std::min(working_buffer_size, unread.size());
            next_in = unread.data();
            unread = unread.subspan(available_in);
        }
        std::size_t available_out = out.size();
        std::uint8_t* next_out = out.data();
        const BrotliDecoderResult result = BrotliDecoderDecompressStream(
            decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
        decoded.insert(decoded.end(), out.data(), next_out);

        switch (result) {
            case BROTLI_DECODER_RESULT_SUCCESS:
                // Bytes after the end of the stream mean it is not the stream we stored.
                if (available_in != 0 || !unread.empty()) return std::nullopt;
                return decoded;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT:
                if (available_in == 0 && unread.empty()) return std::nullopt;  // truncated
                break;
            case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
                break;
            case BROTLI_DECODER_RESULT_ERROR:
                return std::nullopt;
        }
    }
}

}  // namespace webshell
