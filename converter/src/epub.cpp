// E-books (EPUB): the chapters of the spine in order, their XHTML as Markdown.
#include <map>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "table_builder.h"
#include "xml.h"

namespace pagemill {
namespace {

// Finds the path of the package document. When several are listed, the first with a path is taken.
class ContainerReader : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "rootfile" && package.empty()) package = attribute(attributes, "full-path");
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::string package;
};

// Collects the manifest, from item id to file, and the spine, the ids in reading order. They are
// joined only after the whole package is read.
class PackageReader : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "item") items[std::string(attribute(attributes, "id"))] = attribute(attributes, "href");
        else if (name == "itemref") spine.emplace_back(attribute(attributes, "idref"));
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::map<std::string, std::string> items;
    std::vector<std::string> spine;
};

int heading_of(std::string_view name) {
    // Accepts h1 to h6 in either case and returns the digit; other two-letter names such as "hr"
    // give 0.
    if (name.size() == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6') return name[1] - '0';
    return 0;
}

bool is_block(std::string_view name) {
    return name == "p" || name == "div" || name == "li" || name == "blockquote" || name == "pre" || name == "section" ||
           name == "body" || name == "dd" || name == "dt" || heading_of(name) > 0;
}

// Gathers running text until a block starts or ends, then writes it as the kind its opening tag
// set. Inside a table, text goes to the table builder instead, and the table is written when its
// outermost end tag arrives.
class ChapterReader : public XmlHandler {
public:
    explicit ChapterReader(MarkdownWriter& writer) : writer_(writer) {}

    void start(std::string_view name, const std::vector<XmlAttribute>&) override {
        if (name == "script" || name == "style" || name == "head") {
            // Counted, not flagged, so text stays hidden until every such element is closed.
            ++hidden_;
        } else if (name == "table") {
            // Text waiting from before the table must be written first, or it would come out after
            // it.
            flush();
            ++table_depth_;
        } else if (name == "tr" && table_depth_ == 1) {
            // Rows and cells of a nested table open nothing of their own; their text joins the
            // outer cell.
            table_.row();
        } else if ((name == "td" || name == "th") && table_depth_ == 1) {
            if (!table_.cell()) too_many_cells = true;
        } else if (name == "br") {
            text_ += ' ';
        } else if (is_block(name) && table_depth_ == 0) {
            // Ends whatever text was pending, so loose text before a block becomes a block of its
            // own. The kind must be set after this, because flush resets it.
            flush();
            if (int level = heading_of(name)) kind_ = level;
            else if (name == "li") kind_ = -1;
        }
    }

    void end(std::string_view name) override {
        if (name == "script" || name == "style" || name == "head") {
            if (hidden_ > 0) --hidden_;
        } else if (name == "table" && table_depth_ > 0) {
            if (--table_depth_ == 0) table_.flush(writer_);
        } else if (is_block(name) && table_depth_ == 0) {
            flush();
        }
    }

    void text(std::string_view text) override {
        if (hidden_ > 0) return;
        if (table_depth_ > 0) table_.append(text);
        else text_ += text;
    }

    // Safe to call with nothing pending, as the writer drops text that is blank once collapsed. It
    // is public so that the caller can write what remains when a chapter ends.
    void flush() {
        if (kind_ > 0) writer_.heading(kind_, text_);
        else if (kind_ < 0) writer_.list_item(text_);
        else writer_.paragraph(text_);
        text_.clear();
        kind_ = 0;
    }

    bool too_many_cells = false;

private:
    MarkdownWriter& writer_;
    std::string text_;
    int kind_ = 0;  // heading level, -1 for a list item, 0 for a paragraph
    int hidden_ = 0;
    int table_depth_ = 0;
    TableBuilder table_;
};

// Serves readers that need no constructor arguments and keep their results as members; the filled
// reader itself is returned.
template <class Reader>
Result<Reader> read_part(ZipArchive& zip, const std::string& path) {
    auto xml = zip.read(path);
    if (!xml) return xml.error();
    Reader reader;
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    return reader;
}

}  // namespace

Result<std::string> convert_epub(ZipArchive& zip) {
    // The presence of this file is enough to refuse the book; its content is not looked at.
    if (zip.contains("META-INF/encryption.xml")) return encrypted("epub: encrypted resources");
    auto container = read_part<ContainerReader>(zip, "META-INF/container.xml");
    if (!container) return container.error();
    if (container.value().package.empty()) return missing_part("epub: no package document");
    const std::string& package_path = container.value().package;
    auto package = read_part<PackageReader>(zip, package_path);
    if (!package) return package.error();
    // Checked before the first chapter is unpacked, so an overlong spine costs nothing more.
    if (package.value().spine.size() > limits::max_pages) return resource_limit("epub: too many chapters");
    MarkdownWriter writer;
    for (const auto& idref : package.value().spine) {
        auto item = package.value().items.find(idref);
        // A spine entry that names no manifest item is skipped, whereas a chapter that fails to
        // read ends the conversion.
        if (item == package.value().items.end()) continue;
        // Manifest paths are relative to the package document: beside OEBPS/content.opf, ch1.xhtml
        // means OEBPS/ch1.xhtml.
        auto xml = zip.read(resolve_zip_path(package_path, item->second));
        if (!xml) return xml.error();
        // A new reader for each chapter, so tags left open in one cannot hide or misplace text in
        // the next. The writer is shared and keeps the chapters in order.
        ChapterReader reader(writer);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        reader.flush();
        if (reader.too_many_cells) return resource_limit("epub: too many table cells");
        // No point in reading further chapters: finish will report the limit as an error.
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
