// E-books (EPUB): the chapters of the spine in order, their XHTML as Markdown.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "errors.h"
#include "formats.h"
#include "bounds.h"
#include "text/table_builder.h"
#include "containers/xml.h"

namespace pagemill {
namespace {

class ContainerReader : public XmlHandler {
public:
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "rootfile" && package.empty()) package = attribute(attributes, "full-path");
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::string package;
};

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
    if (name.size() == 2 && (name[0] == 'h' || name[0] == 'H') && name[1] >= '1' && name[1] <= '6') return name[1] - '0';
    return 0;
}

bool is_block(std::string_view name) {
    return name == "p" || name == "div" || name == "li" || name == "blockquote" || name == "pre" || name == "section" ||
           name == "body" || name == "dd" || name == "dt" || heading_of(name) > 0;
}

int span_of(std::string_view value) { return std::clamp(std::atoi(std::string(value).c_str()), 1, static_cast<int>(TableBuilder::max_span)); }

// The file name of a picture's address, for a picture without alternative text.
std::string_view file_name(std::string_view address) {
    std::size_t slash = address.find_last_of('/');
    return slash == std::string_view::npos ? address : address.substr(slash + 1);
}

class ChapterReader : public XmlHandler {
public:
    explicit ChapterReader(MarkdownWriter& writer) : writer_(writer) {}

    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        if (name == "script" || name == "style" || name == "head") {
            ++hidden_;
        } else if (name == "table") {
            flush();
            ++table_depth_;
        } else if (name == "tr" && table_depth_ == 1) {
            table_.row();
        } else if ((name == "td" || name == "th") && table_depth_ == 1) {
            if (!table_.cell({}, span_of(attribute(attributes, "colspan")), span_of(attribute(attributes, "rowspan")))) too_many_cells = true;
        } else if (name == "br") {
            add(preformatted_ > 0 ? "\n" : " ");
        } else if (name == "a") {
            links_.push_back({text_.size(), std::string(attribute(attributes, "href"))});
        } else if (name == "img") {
            auto alt = attribute(attributes, "alt");
            add(picture(alt.empty() ? file_name(attribute(attributes, "src")) : alt));
        } else if ((name == "ul" || name == "ol") && table_depth_ == 0) {
            flush();
            lists_.push_back({name == "ol" ? ListKind::numbered : ListKind::bullet, span_of(attribute(attributes, "start")) - 1});
        } else if (preformatted_ > 0 && table_depth_ == 0) {
            if (name == "pre") ++preformatted_;
        } else if (is_block(name) && table_depth_ == 0) {
            flush();
            if (name == "pre") {
                ++preformatted_;
                kind_ = code;
            } else if (int level = heading_of(name)) {
                kind_ = level;
            } else if (name == "li") {
                kind_ = -1;
                if (!lists_.empty()) {
                    auto value = attribute(attributes, "value");
                    lists_.back().count = value.empty() ? lists_.back().count + 1 : span_of(value);
                }
            }
        }
    }

    void end(std::string_view name) override {
        if (name == "script" || name == "style" || name == "head") {
            if (hidden_ > 0) --hidden_;
        } else if (name == "table" && table_depth_ > 0) {
            if (--table_depth_ == 0 && !table_.flush(writer_)) too_many_cells = true;
        } else if (name == "a" && !links_.empty()) {
            if (table_depth_ == 0 && links_.back().first <= text_.size())
                text_.replace(links_.back().first, std::string::npos, link(std::string_view(text_).substr(links_.back().first), links_.back().second));
            links_.pop_back();
        } else if ((name == "ul" || name == "ol") && table_depth_ == 0 && !lists_.empty()) {
            flush();
            lists_.pop_back();
        } else if (is_block(name) && table_depth_ == 0) {
            if (name == "pre" && preformatted_ > 0) --preformatted_;
            if (preformatted_ == 0) flush();
        }
    }

    void text(std::string_view text) override {
        if (hidden_ == 0) add(text);
    }

    void flush() {
        if (kind_ == code) {
            // The line break that directly follows the opening tag is not part of the text.
            writer_.code_block(std::string_view(text_).substr(text_.starts_with("\n") ? 1 : text_.starts_with("\r\n") ? 2 : 0));
        } else if (kind_ > 0) {
            writer_.heading(kind_, text_);
        } else if (kind_ < 0) {
            int level = std::max<int>(0, static_cast<int>(lists_.size()) - 1);
            if (lists_.empty()) writer_.list_item(text_);
            else writer_.list_item(text_, lists_.back().kind, level, lists_.back().kind == ListKind::numbered ? lists_.back().count : 0);
        } else {
            writer_.paragraph(text_);
        }
        text_.clear();
        kind_ = 0;
        links_.clear();
    }

    bool too_many_cells = false;

private:
    void add(std::string_view text) {
        if (table_depth_ > 0) table_.append(text);
        else text_ += text;
    }

    struct OpenList {
        ListKind kind;
        int count;  // the number of its last item
    };
    MarkdownWriter& writer_;
    std::string text_;
    static constexpr int code = -2;
    int kind_ = 0;  // heading level, -1 for a list item, `code` for preformatted text, 0 for a paragraph
    int preformatted_ = 0;  // open <pre> elements; the blocks within them are part of their text
    int hidden_ = 0;
    int table_depth_ = 0;
    TableBuilder table_;
    std::vector<OpenList> lists_;
    std::vector<std::pair<std::size_t, std::string>> links_;  // open links: where their text starts, their address
};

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
    if (zip.contains("META-INF/encryption.xml")) return encrypted("epub: encrypted resources");
    auto container = read_part<ContainerReader>(zip, "META-INF/container.xml");
    if (!container) return container.error();
    if (container.value().package.empty()) return missing_part("epub: no package document");
    const std::string& package_path = container.value().package;
    auto package = read_part<PackageReader>(zip, package_path);
    if (!package) return package.error();
    if (package.value().spine.size() > limits::max_pages) return resource_limit("epub: too many chapters");
    MarkdownWriter writer;
    std::set<std::string> read;
    for (const auto& idref : package.value().spine) {
        auto item = package.value().items.find(idref);
        if (item == package.value().items.end()) continue;
        // The spine names whole documents; a fragment of the address points within one, and a
        // document listed under several places is read where it first comes.
        std::string_view href = item->second;
        std::string path = resolve_zip_path(package_path, href.substr(0, href.find('#')));
        if (!read.insert(path).second) continue;
        auto xml = zip.read(path);
        if (!xml) return xml.error();
        ChapterReader reader(writer);
        if (auto failed = read_xml(xml.value(), reader)) return *failed;
        reader.flush();
        if (reader.too_many_cells) return resource_limit("epub: too many table cells");
        if (writer.over_limit()) break;
    }
    return writer.finish();
}

}  // namespace pagemill
