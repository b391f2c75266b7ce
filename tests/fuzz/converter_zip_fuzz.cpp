// Inflate, the zip reader and the package converters on arbitrary bytes: any answer but a
// crash or a hang. The bytes are tried as an archive, as deflate data, and as every XML part
// of a well-formed package.
#include <cstddef>
#include <cstdint>
#include <string>

#include "converter_fixtures.h"
#include "containers/inflate.h"
#include "pagemill/pagemill.h"

// Results are cast to void because a refusal counts as much as a success here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fx = converter_fixtures;
    using pagemill::Format;
    // The format is given outright, so this conversion does not depend on what detection answered
    // for the same bytes.
    pagemill::Bytes bytes(data, size);
    (void)pagemill::detect_from_bytes(bytes);
    (void)pagemill::convert(bytes, Format::docx);
    // Deflate can expand data about a thousandfold, so 1 << 24 = 16,777,216 is given both as an
    // argument and as the budget's starting value.
    pagemill::InflateBudget budget{1u << 24};
    (void)pagemill::inflate_raw(bytes, 1u << 24, budget);

    std::string part(reinterpret_cast<const char*>(data), size);
    // Targets are relative to the main part's folder, so rId1 leads to xl/p.xml or ppt/p.xml once
    // the fuzzed main part mentions that id.
    std::string rels = R"(<Relationships><Relationship Id="rId1" Target="p.xml"/></Relationships>)";
    // Parts with fixed text are the ones that must be right for the reader to get further: in the
    // last entry the container names c.opf, whose spine item "a" leads to the fuzzed p.xml.
    const std::pair<Format, std::vector<fx::Part>> packages[] = {
        {Format::docx, {{"word/document.xml", part}}},
        {Format::docx,
         {{"word/document.xml", part}, {"word/styles.xml", part}, {"word/numbering.xml", part}, {"word/footnotes.xml", part},
          {"word/_rels/document.xml.rels", part}}},
        {Format::xlsx, {{"xl/workbook.xml", part}, {"xl/_rels/workbook.xml.rels", rels}, {"xl/p.xml", part}, {"xl/sharedStrings.xml", part}, {"xl/styles.xml", part}}},
        {Format::xlsb, {{"xl/workbook.bin", part}, {"xl/_rels/workbook.bin.rels", rels}, {"xl/p.xml", part}, {"xl/styles.bin", part}, {"xl/sharedStrings.bin", part}}},
        {Format::pptx, {{"ppt/presentation.xml", part}, {"ppt/_rels/presentation.xml.rels", rels}, {"ppt/p.xml", part}}},
        {Format::odt, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", part}}},
        {Format::odt, {{"mimetype", "application/vnd.oasis.opendocument.text"}, {"styles.xml", part}, {"content.xml", part}}},
        {Format::epub, {{"META-INF/container.xml", part}, {"p.xml", part}}},
        {Format::epub,
         {{"META-INF/container.xml", R"(<container><rootfiles><rootfile full-path="c.opf"/></rootfiles></container>)"},
          {"c.opf", R"(<package><manifest><item id="a" href="p.xml"/></manifest><spine><itemref idref="a"/></spine></package>)"},
          {"p.xml", part}}},
    };
    // The fixture builds the archive around the bytes, so the mutations reach the part readers
    // instead of damaging the zip structure.
    for (const auto& [format, parts] : packages) (void)pagemill::convert(fx::bytes(fx::zip(parts, true)), format);
    return 0;
}
