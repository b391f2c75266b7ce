/*
 * Finds the relationship part that belongs to a package part, parses it and collects a map from id
 * to target. One reader serves both public functions, and a flag decides whether targets inside or
 * outside the package are kept.
 */
#include "containers/relationships.h"

#include "containers/xml.h"

namespace pagemill {
namespace {

class RelationshipReader : public XmlHandler {
public:
    RelationshipReader(std::string_view part, bool external) : part_(part), external_(external) {}
    void start(std::string_view name, const std::vector<XmlAttribute>& attributes) override {
        // A relationship without a TargetMode counts as internal.
        if (name != "Relationship" || (attribute(attributes, "TargetMode") == "External") != external_) return;
        auto target = attribute(attributes, "Target");
        // A repeated id replaces the earlier target. Internal targets are resolved against the
        // part that owns them, external ones kept as they are.
        targets[std::string(attribute(attributes, "Id"))] = external_ ? std::string(target) : resolve_zip_path(part_, target);
    }
    void end(std::string_view) override {}
    void text(std::string_view) override {}
    std::map<std::string, std::string> targets;

private:
    std::string_view part_;
    bool external_;
};

Result<std::map<std::string, std::string>> read(ZipArchive& zip, std::string_view part, bool external) {
    // "word/document.xml" leads to "word/_rels/document.xml.rels"; a part without a folder is
    // looked up under "_rels/".
    std::size_t slash = part.rfind('/');
    std::string folder = slash == std::string_view::npos ? "" : std::string(part.substr(0, slash + 1));
    std::string file = std::string(part.substr(slash == std::string_view::npos ? 0 : slash + 1));
    std::string rels = folder + "_rels/" + file + ".rels";
    if (!zip.contains(rels)) return std::map<std::string, std::string>{};
    auto xml = zip.read(rels);
    if (!xml) return xml.error();
    RelationshipReader reader(part, external);
    if (auto failed = read_xml(xml.value(), reader)) return *failed;
    return std::move(reader.targets);
}

}  // namespace

Result<std::map<std::string, std::string>> read_relationships(ZipArchive& zip, std::string_view part) {
    return read(zip, part, false);
}

Result<std::map<std::string, std::string>> read_external_targets(ZipArchive& zip, std::string_view part) {
    return read(zip, part, true);
}

}  // namespace pagemill

