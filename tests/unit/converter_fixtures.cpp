/*
 * Builds small documents in memory, so that tests can hand the converter exact bytes. The zipped
 * formats assemble their parts and pass them to zip, pdf passes its objects to pdf_file, and the
 * two older binary formats pass their streams to compound_file. Sizes, offsets and checksums are
 * worked out from the content, so a test can change the text freely. Text goes into the XML as
 * given, so callers must escape it themselves. At the end, converted runs the converter and
 * reduces either outcome to one string.
 */
#include "converter_fixtures.h"

#include <zlib.h>

namespace converter_fixtures {
namespace {

// Writes the low byte first, so 0xa5ec becomes ec a5. Bits above the sixteenth are dropped, so a
// length must stay below 65536.
void put16(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
}
// The low half goes first as well: 0x04034b50 becomes 50 4b 03 04, the "PK" mark of a zip entry.
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

// Compresses everything in one call. Zip entries need the bare deflate data, while PDF's
// FlateDecode expects it wrapped in a zlib header and checksum.
std::string deflate(const std::string& data, int level, bool zlib_header) {
    z_stream stream{};
    // Negative window bits ask zlib for bare data; the size of the window, 2 to the power 15, is
    // the same either way.
    deflateInit2(&stream, level, Z_DEFLATED, zlib_header ? 15 : -15, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings of the stream, so it is asked for after the setup. A
    // buffer of this size lets Z_FINISH complete in a single call.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    ::deflate(&stream, Z_FINISH);
    // The bound is usually larger than needed, so the unused end is cut off.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Each part goes into the output at once, while its directory record is collected separately and
// appended after the last part. With stored set, the contents are left uncompressed.
std::string zip(const std::vector<Part>& parts, bool stored) {
    std::string out, central;
    for (const auto& part : parts) {
        const std::string& name = part.first;
        const std::string& content = part.second;
        std::string body = stored ? content : deflate(content);
        // Taken over the uncompressed content, whichever method is used.
        std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size()));
        // Noted before the local header is written, because the directory record must point at the
        // start of that header.
        std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        // The two kinds of header share their middle fields. Writing both from one place keeps
        // sizes, checksum and name in agreement.
        auto header = [&](std::string& to, bool local) {
            put32(to, local ? 0x04034b50 : 0x02014b50);
            // Only the directory record has this extra field, the version of the writer, ahead of
            // the version needed to read.
            if (!local) put16(to, 20);
            put16(to, 20);
            put16(to, 0);
            // Method 0 is stored, 8 is deflate.
            put16(to, stored ? 0 : 8);
            put32(to, 0);
            put32(to, crc);
            put32(to, static_cast<std::uint32_t>(body.size()));
            put32(to, static_cast<std::uint32_t>(content.size()));
            put16(to, static_cast<std::uint32_t>(name.size()));
            put16(to, 0);
            if (!local) {
                // Comment length, disk number and attributes, all zero; the position of the local
                // header comes last.
                put16(to, 0);
                put16(to, 0);
                put16(to, 0);
                put32(to, 0);
                put32(to, offset);
            }
            to += name;
        };
        header(out, true);
        out += body;
        header(central, false);
    }
    // The closing record needs the start of the directory, so it is noted before the directory is
    // appended.
    std::uint32_t central_at = static_cast<std::uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    // The count is written twice: entries on this disk and entries in total, which are equal in a
    // single file.
    put16(out, static_cast<std::uint32_t>(parts.size()));
    put16(out, static_cast<std::uint32_t>(parts.size()));
    put32(out, static_cast<std::uint32_t>(central.size()));
    put32(out, central_at);
    put16(out, 0);
    return out;
}

// Extra parts follow the two fixed ones. One with the name of a fixed part would become a second
// entry, not a replacement.
std::string docx(const std::string& body_xml, const std::vector<Part>& parts) {
    std::vector<Part> all{{"[Content_Types].xml", "<Types/>"},
                          {"word/document.xml", R"(<?xml version="1.0"?><w:document xmlns:w="w" xmlns:r="r"><w:body>)" + body_xml +
                                                    "</w:body></w:document>"}};
    all.insert(all.end(), parts.begin(), parts.end());
    return zip(all);
}

// Each pair is a sheet name and the XML of its rows. The number i + 1 ties the pieces together:
// the first sheet is rId1, which the relationships map to worksheets/sheet1.xml, relative to xl/.
std::string xlsx(const std::vector<std::pair<std::string, std::string>>& sheets, const std::string& shared_strings) {
    std::string workbook = R"(<workbook xmlns:r="r"><sheets>)";
    std::string rels = "<Relationships>";
    std::vector<Part> parts{{"[Content_Types].xml", "<Types/>"}};
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        std::string id = "rId" + std::to_string(i + 1);
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".xml\"/>";
        parts.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".xml",
                         "<worksheet><sheetData>" + sheets[i].second + "</sheetData></worksheet>"});
    }
    parts.push_back({"xl/workbook.xml", workbook + "</sheets></workbook>"});
    parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    // Without shared strings the part is absent altogether, so that kind of workbook can be built
    // too.
    if (!shared_strings.empty()) parts.push_back({"xl/sharedStrings.xml", "<sst>" + shared_strings + "</sst>"});
    return zip(parts);
}

std::string pptx(const std::vector<std::string>& slide_xml) {
    std::string list = R"(<p:presentation xmlns:p="p" xmlns:r="r"><p:sldIdLst>)";
    std::string rels = "<Relationships>";
    std::vector<Part> parts{{"[Content_Types].xml", "<Types/>"}};
    // Listed in reverse: the order of the slide list counts, not the part names.
    for (std::size_t i = slide_xml.size(); i-- > 0;) {
        // With two slides the list begins with rId11 for slide2.xml and ends with rId10 for
        // slide1.xml, so the last text given is the first slide shown.
        std::string id = "rId" + std::to_string(i + 10);
        // Slide ids begin at 256, the smallest value the format allows.
        list += "<p:sldId id=\"" + std::to_string(256 + i) + "\" r:id=\"" + id + "\"/>";
        rels += "<Relationship Id=\"" + id + "\" Target=\"slides/slide" + std::to_string(i + 1) + ".xml\"/>";
        parts.push_back({"ppt/slides/slide" + std::to_string(i + 1) + ".xml",
                         R"(<p:sld xmlns:p="p" xmlns:a="a"><p:cSld><p:spTree>)" + slide_xml[i] + "</p:spTree></p:cSld></p:sld>"});
    }
    parts.push_back({"ppt/presentation.xml", list + "</p:sldIdLst></p:presentation>"});
    parts.push_back({"ppt/_rels/presentation.xml.rels", rels + "</Relationships>"});
    return zip(parts);
}

// The caller chooses the kind of document through the mimetype, and its body may use the prefixes
// text, table and draw that are declared here.
std::string opendocument(const std::string& mimetype, const std::string& body_xml) {
    return zip({{"mimetype", mimetype},
                {"META-INF/manifest.xml", "<manifest:manifest xmlns:manifest=\"m\"/>"},
                {"content.xml", R"(<office:document-content xmlns:office="o" xmlns:text="t" xmlns:table="ta" xmlns:draw="d"><office:body>)" +
                                    body_xml + "</office:body></office:document-content>"}});
}

// A reader goes from the container to the package file, and from its spine through the manifest to
// the chapters. Paths there are relative to OEBPS/, so c1 is found at OEBPS/text/c1.xhtml.
std::string epub(const std::vector<std::string>& chapters_xhtml) {
    std::string manifest, spine;
    std::vector<Part> parts{{"mimetype", "application/epub+zip"},
                            {"META-INF/container.xml",
                             R"(<container><rootfiles><rootfile full-path="OEBPS/content.opf"/></rootfiles></container>)"}};
    for (std::size_t i = 0; i < chapters_xhtml.size(); ++i) {
        std::string id = "c" + std::to_string(i + 1);
        manifest += "<item id=\"" + id + "\" href=\"text/" + id + ".xhtml\"/>";
        spine += "<itemref idref=\"" + id + "\"/>";
        // The head carries a title and a style rule, text that lies outside the chapter's body.
        parts.push_back({"OEBPS/text/" + id + ".xhtml", "<html><head><title>t</title><style>p{}</style></head><body>" +
                                                            chapters_xhtml[i] + "</body></html>"});
    }
    parts.push_back({"OEBPS/content.opf", "<package><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>"});
    return zip(parts);
}

// An object's number is its position in the list plus one, so the order of the push_back calls
// fixes the references written into the text.
std::string pdf(const std::vector<std::string>& page_contents, const std::string& to_unicode, const std::string& extra_trailer,
                const std::string& font) {
    std::vector<std::string> objects;  // bodies of objects 1..n
    std::string kids;
    // 1 catalog, 2 pages, 3 font, 4 ToUnicode, then page and content pairs.
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    // Holds the place of object 2, whose list of pages is known only after the loop.
    objects.push_back("");
    objects.push_back("<< /Type /Font " + font + (to_unicode.empty() ? "" : " /ToUnicode 4 0 R") + " >>");
    std::string cmap = deflate(to_unicode, 6, true);
    // Written even when empty and unreferenced, so that the pages begin at object 5 in either
    // case.
    objects.push_back("<< /Length " + std::to_string(cmap.size()) + " /Filter /FlateDecode >>\nstream\n" + cmap + "\nendstream");
    for (std::size_t i = 0; i < page_contents.size(); ++i) {
        // The first page is object 5 with its content in 6, the second is 7 with 8.
        std::size_t page = objects.size() + 1;
        kids += std::to_string(page) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /Contents " + std::to_string(page + 1) + " 0 R >>");
        std::string content = deflate(page_contents[i], 6, true);
        objects.push_back("<< /Length " + std::to_string(content.size()) + " /Filter /FlateDecode >>\nstream\n" + content +
                          "\nendstream");
    }
    // The font is attached to the page tree, from which each page inherits it, so page contents
    // select it as /F1.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(page_contents.size()) +
                 " /Resources << /Font << /F1 3 0 R >> >> >>";
    return pdf_file(objects, extra_trailer);
}

// The trailer names object 1 as the root, so the first body must be the catalog.
std::string pdf_file(const std::vector<std::string>& objects, const std::string& extra_trailer) {
    // The bytes above 127 in the second line tell other programs that the file is binary.
    std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The table needs the position of the object's first byte, so it is taken before the
        // object is written. The two header lines take 15 bytes, which puts object 1 at 15.
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    std::size_t xref = out.size();
    // Entry 0 is the head of the list of free objects and is included in the count.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        std::string n = std::to_string(offset);
        // Each entry must be exactly 20 bytes, hence the padding and the space before the line
        // end: 15 becomes 0000000015.
        out += std::string(10 - n.size(), '0') + n + " 00000 n \n";
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R " + extra_trailer + ">>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string compound_file(const std::vector<Part>& streams) {
    constexpr std::size_t sector = 512;
    constexpr std::uint32_t end_of_chain = 0xfffffffe, fat_sector = 0xfffffffd, free_sector = 0xffffffff;
    // Sector 0: the allocation table; sector 1: the directory; then the streams, each at least 4096 bytes.
    std::vector<std::uint32_t> fat{fat_sector, end_of_chain};
    std::string body;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // start, size
    for (const auto& [name, content] : streams) {
        std::string padded = content;
        // Shorter streams would belong in the mini stream, which this file does not have, so they
        // are padded to 4096 bytes. Longer ones are rounded up to whole sectors: 5000 bytes take
        // 10 sectors, or 5120 bytes.
        padded.resize(std::max<std::size_t>(4096, (content.size() + sector - 1) / sector * sector), '\0');
        std::uint32_t start = static_cast<std::uint32_t>(fat.size());
        std::size_t count = padded.size() / sector;
        // A first stream of 8 sectors starts at 2: entries 2 to 8 point to 3 to 9, and entry 9
        // ends the chain.
        for (std::size_t i = 0; i < count; ++i) fat.push_back(i + 1 == count ? end_of_chain : start + static_cast<std::uint32_t>(i) + 1);
        // The recorded size is raised too, because readers use it to choose between ordinary and
        // mini sectors. A short stream is therefore read with its trailing zeros.
        placed.emplace_back(start, static_cast<std::uint32_t>(std::max<std::size_t>(content.size(), 4096)));
        body += padded;
    }
    // One sector holds 128 entries. Two are used by the table and the directory, so the streams
    // together may fill at most 126 sectors, or 63 KiB.
    fat.resize(sector / 4, free_sector);
    std::string out;
    out += std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8);
    out.append(16, '\0');
    put16(out, 0x3e);
    put16(out, 3);
    put16(out, 0xfffe);
    // Sector sizes are given as powers of two: 9 for 512 bytes, and 6 for mini sectors of 64.
    put16(out, 9);
    put16(out, 6);
    out.append(6, '\0');
    put32(out, 0);
    put32(out, 1);  // allocation table sectors
    put32(out, 1);  // directory start
    put32(out, 0);
    put32(out, 4096);
    put32(out, end_of_chain);  // no mini table
    put32(out, 0);
    put32(out, end_of_chain);
    put32(out, 0);
    put32(out, 0);  // the one allocation table sector
    // The header has room for 109 table sectors. With them it is 76 + 436 = 512 bytes long, so
    // sector 0 starts at byte 512.
    for (int i = 1; i < 109; ++i) put32(out, free_sector);
    std::string fat_bytes;
    for (auto v : fat) put32(fat_bytes, v);
    out += fat_bytes;
    // Writes one directory record of 128 bytes. The name takes 64 of them with its closing zero,
    // so it may have at most 31 characters.
    auto entry = [](std::string& to, const std::string& name, int type, std::uint32_t start, std::uint32_t size, std::uint32_t child,
                    std::uint32_t right) {
        std::string e;
        for (char c : name) put16(e, static_cast<unsigned char>(c));
        put16(e, 0);
        e.resize(64, '\0');
        // The length is in bytes and counts the closing zero: "Root Entry" gives (10 + 1) * 2 =
        // 22.
        put16(e, static_cast<std::uint32_t>((name.size() + 1) * 2));
        e.push_back(static_cast<char>(type));
        e.push_back(1);
        put32(e, 0xffffffff);
        put32(e, right);
        put32(e, child);
        e.resize(116, '\0');
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        to += e;
    };
    std::string directory;
    // The root points to record 1, and each stream points to the next as its right sibling, so
    // following the links reaches them all.
    entry(directory, "Root Entry", 5, end_of_chain, 0, streams.empty() ? 0xffffffff : 1, 0xffffffff);
    for (std::size_t i = 0; i < streams.size(); ++i)
        entry(directory, streams[i].first, 2, placed[i].first, placed[i].second, 0xffffffff,
              i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : 0xffffffff);
    directory.resize((directory.size() + sector - 1) / sector * sector, '\0');
    // The directory fits one sector for up to four entries; longer directories are not needed here.
    directory.resize(sector);
    // The order must match the sector numbers given out above: table, directory, then the streams
    // from sector 2 on.
    out += directory;
    out += body;
    return out;
}

std::string word97(const std::u16string& text, bool encrypted) {
    // File information block: base, 14 words, 22 longs, then the (fc, lcb) pairs; fcClx is pair 33.
    std::string fib;
    put16(fib, 0xa5ec);
    put16(fib, 193);
    put16(fib, 0);
    put16(fib, 0);
    put16(fib, 0);
    // The encrypted flag only marks the document as enciphered; the text itself is written the
    // same way.
    put16(fib, 0x0200 | (encrypted ? 0x0100 : 0));  // the table is in 1Table
    fib.resize(32, '\0');
    put16(fib, 14);
    fib.append(28, '\0');
    put16(fib, 22);
    fib.append(88, '\0');
    put16(fib, 74);
    // The pairs begin at byte 154, so pair 33 lies at 154 + 33 * 8 = 418.
    std::size_t pairs = fib.size();
    fib.append(74 * 8, '\0');
    // Well past the end of the information block, which takes 154 + 74 * 8 = 746 bytes.
    std::size_t text_at = 2048;
    std::string word = fib;
    word.resize(text_at, '\0');
    for (char16_t c : text) put16(word, c);
    std::string clx;
    // Marks a piece table. Its length of 16 covers two character positions of 4 bytes and one
    // piece descriptor of 8, so the whole text is a single piece.
    clx.push_back(0x02);
    put32(clx, 4 * 2 + 8);
    put32(clx, 0);
    put32(clx, static_cast<std::uint32_t>(text.size()));
    put16(clx, 0);
    // Bit 30 is clear, which tells the reader that the text is 16-bit and the offset is in plain
    // bytes.
    put32(clx, static_cast<std::uint32_t>(text_at));
    put16(clx, 0);
    std::string fc;
    put32(fc, 0);
    put32(fc, static_cast<std::uint32_t>(clx.size()));
    // Overwrites eight bytes with eight, so the text stays at its offset.
    word.replace(pairs + 33 * 8, 8, fc);
    return compound_file({{"WordDocument", word}, {"1Table", clx}});
}

// The length covers the body alone, not the 8 bytes in front. A value of 0x0f in the low four bits
// marks a container, whose body is made of further records.
std::string ppt_record(std::uint16_t version_instance, std::uint16_t type, const std::string& body) {
    std::string r;
    put16(r, version_instance);
    put16(r, type);
    put32(r, static_cast<std::uint32_t>(body.size()));
    return r + body;
}

std::string powerpoint97(const std::vector<std::u16string>& slides) {
    const auto record = ppt_record;
    std::string list;
    for (const auto& slide : slides) {
        // This record opens a slide, and the text record after it belongs to that slide.
        list += record(0, 0x03f3, std::string(20, '\0'));
        std::string chars;
        for (char16_t c : slide) put16(chars, c);
        list += record(0, 0x0fa0, chars);
    }
    // The master's prompt has the same record type as slide text but sits outside the slide list,
    // so only the surrounding container tells them apart.
    std::string master_text;
    for (char c : std::string("Click to edit Master title style")) put16(master_text, static_cast<unsigned char>(c));
    std::string document = record(0x0f, 0x03e8, record(0x0f, 0x0ff0, list) + record(0x0f, 0x03f8, record(0, 0x0fa0, master_text)));
    return compound_file({{"PowerPoint Document", document}, {"Current User", std::string(32, '\0')}});
}

std::string xlsb_record(std::uint32_t type, const std::string& body) {
    std::string out;
    auto groups = [&](std::uint32_t value) {
        // Seven bits at a time, lowest first, with the top bit set while more follow: 156 becomes
        // 9c 01. The loop tests at its end so that 0 still writes one byte.
        do {
            unsigned char b = value & 0x7f;
            value >>= 7;
            out.push_back(static_cast<char>(b | (value ? 0x80 : 0)));
        } while (value);
    };
    groups(type);
    groups(static_cast<std::uint32_t>(body.size()));
    return out + body;
}

// The prefix counts 16-bit units, not bytes.
std::string xlsb_string(const std::u16string& text) {
    std::string out;
    put32(out, static_cast<std::uint32_t>(text.size()));
    for (char16_t c : text) put16(out, c);
    return out;
}

// The value arrives already encoded for its record type. The cell does not name its row; that
// comes from the xlsb_row written before it.
std::string xlsb_cell(std::uint32_t type, std::uint32_t column, std::uint32_t style, const std::string& value) {
    std::string body;
    put32(body, column);
    put32(body, style);
    return xlsb_record(type, body + value);
}

std::string xlsb_row(std::uint32_t row) {
    std::string body;
    put32(body, row);
    body.append(13, '\0');
    return xlsb_record(0, body);
}

std::string xlsb(const BinaryWorkbook& book) {
    std::string flags;
    put32(flags, book.date1904 ? 1 : 0);
    put32(flags, 0);
    std::string workbook = xlsb_record(131, "") + xlsb_record(153, flags + xlsb_string(u""));
    std::string rels = "<Relationships>";
    std::vector<Part> parts{{"[Content_Types].xml", "<Types/>"}};
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        std::string id = "rId" + std::to_string(i + 1);
        std::string entry;
        // Zero makes the sheet visible; its number, relationship id and name follow.
        put32(entry, 0);
        put32(entry, static_cast<std::uint32_t>(i + 1));
        workbook += xlsb_record(156, entry + xlsb_string(std::u16string(id.begin(), id.end())) + xlsb_string(book.sheets[i].first));
        rels += "<Relationship Id=\"" + id + "\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".bin\"/>";
        parts.push_back({"xl/worksheets/sheet" + std::to_string(i + 1) + ".bin",
                         xlsb_record(129, "") + xlsb_record(145, "") + book.sheets[i].second + xlsb_record(146, "") + xlsb_record(130, "")});
    }
    parts.push_back({"xl/workbook.bin", workbook + xlsb_record(132, "")});
    parts.push_back({"xl/_rels/workbook.bin.rels", rels + "</Relationships>"});
    std::string styles = xlsb_record(278, "");
    for (const auto& [id, code] : book.formats) {
        std::string body;
        put16(body, id);
        styles += xlsb_record(44, body + xlsb_string(code));
    }
    std::string count;
    put32(count, static_cast<std::uint32_t>(book.styles.size()));
    styles += xlsb_record(617, count);
    // A cell refers to a style by its position in this list, so the order of book.styles must be
    // kept.
    for (std::uint16_t format : book.styles) {
        std::string body;
        put16(body, 0xffff);
        put16(body, format);
        body.append(12, '\0');
        styles += xlsb_record(47, body);
    }
    parts.push_back({"xl/styles.bin", styles + xlsb_record(618, "") + xlsb_record(279, "")});
    std::string strings;
    // Total uses and distinct strings, written with the same number.
    put32(strings, static_cast<std::uint32_t>(book.shared_strings.size()));
    put32(strings, static_cast<std::uint32_t>(book.shared_strings.size()));
    strings = xlsb_record(159, strings);
    // The leading zero byte says that no formatting runs or phonetic text follow. Cells refer to
    // these strings by position.
    for (const auto& text : book.shared_strings) strings += xlsb_record(19, std::string(1, '\0') + xlsb_string(text));
    parts.push_back({"xl/sharedStrings.bin", strings + xlsb_record(160, "")});
    return zip(parts);
}

// A failure becomes the code's name, a colon and the message, so a test can compare one string for
// success and error alike.
std::string converted(const std::string& data, pagemill::Format format) {
    auto result = pagemill::convert(bytes(data), format);
    if (result) return result.value();
    return std::string(pagemill::code_name(result.error().code)) + ": " + result.error().message;
}

}  // namespace converter_fixtures
