#pragma once
// Small documents made for the converter tests: zip packages (OOXML, OpenDocument, EPUB),
// PDF files and compound files, written from their parts.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pagemill/pagemill.h"

namespace converter_fixtures {

using Part = std::pair<std::string, std::string>;  // name, content

// A zip archive; parts are deflated with zlib unless `stored`.
std::string zip(const std::vector<Part>& parts, bool stored = false);

// zlib's raw deflate (or with its header) of the data.
std::string deflate(const std::string& data, int level = 6, bool zlib_header = false);

// A Word document with the body and further parts ("word/styles.xml", "word/_rels/document.xml.rels", …).
std::string docx(const std::string& body_xml, const std::vector<Part>& parts = {});
std::string xlsx(const std::vector<std::pair<std::string, std::string>>& sheets, const std::string& shared_strings);
std::string pptx(const std::vector<std::string>& slide_xml);
std::string opendocument(const std::string& mimetype, const std::string& body_xml);
std::string epub(const std::vector<std::string>& chapters_xhtml);

// A PDF with one page per content stream (deflated), a font "F1" (the entries of its dictionary
// after /Type; Helvetica without widths unless given) and optionally its ToUnicode map.
std::string pdf(const std::vector<std::string>& page_contents, const std::string& to_unicode = {},
                const std::string& extra_trailer = {}, const std::string& font = "/Subtype /Type1 /BaseFont /Helvetica");

// A PDF file of the objects (numbered from 1, the first the catalog) with its cross-reference table.
std::string pdf_file(const std::vector<std::string>& objects, const std::string& extra_trailer = {});

// A compound file with the given streams (each padded to whole sectors).
std::string compound_file(const std::vector<Part>& streams);

// A minimal Word 97 document whose piece table holds `text` as one uncompressed piece.
std::string word97(const std::u16string& text, bool encrypted = false);

// A PowerPoint record: version and instance, type, and its body (atoms' fields or a container's records).
std::string ppt_record(std::uint16_t version_instance, std::uint16_t type, const std::string& body);

// A minimal PowerPoint 97 presentation: a slide list with one text atom per slide.
std::string powerpoint97(const std::vector<std::u16string>& slides);

// A record of a binary workbook (.xlsb): type and size in 7-bit groups, then the body.
std::string xlsb_record(std::uint32_t type, const std::string& body);
// A length-prefixed UTF-16 string as binary workbooks store them.
std::string xlsb_string(const std::u16string& text);
// A cell record: column, style, then the value's bytes.
std::string xlsb_cell(std::uint32_t type, std::uint32_t column, std::uint32_t style, const std::string& value);
std::string xlsb_row(std::uint32_t row);

struct BinaryWorkbook {
    std::vector<std::pair<std::u16string, std::string>> sheets;  // name, records of its cells
    std::vector<std::u16string> shared_strings;
    std::vector<std::pair<std::uint16_t, std::u16string>> formats;  // id, code
    std::vector<std::uint16_t> styles;                              // each cell style's format id
    bool date1904 = false;
};
// A binary workbook package with workbook, styles, shared strings and sheet parts.
std::string xlsb(const BinaryWorkbook& book);

inline pagemill::Bytes bytes(const std::string& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.data()), data.size()};
}

// The Markdown of a document, or "<code>: <message>".
std::string converted(const std::string& data, pagemill::Format format);

}  // namespace converter_fixtures
