#pragma once
// A PDF file's objects (also those inside object streams), its streams deciphered and decoded,
// and its pages in order.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "containers/inflate.h"
#include "bounds.h"
#include "pdf/pdf_objects.h"
#include "pdf/pdf_security.h"

namespace pagemill::pdf {

struct Stream {
    Dict dict;
    std::string_view raw;
    long generation = 0;
};

// A rectangle of the page's space, its corners ordered.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Page {
    Dict dict;
    Dict resources;  // inherited from the page tree when the page has none
    // The part of the page that is shown: its crop box within its media box (either inherited
    // from the page tree); none when it names neither.
    std::optional<Box> visible;
};

class Document {
public:
    // Every object of the file. A file encrypted with an empty user password is opened with it;
    // one that needs a password is `encrypted`.
    static Result<Document> open(std::string_view file);

    // The object a reference (or a direct object) stands for.
    const Object& resolve(const Object& object) const;
    const Dict* dict(const Object& object) const { return resolve(object).dict(); }
    // What a dictionary's entry stands for; nullptr when it has none.
    const Object* entry(const Dict& dict, const char* key) const {
        auto found = dict.find(key);
        return found == dict.end() ? nullptr : &resolve(found->second);
    }

    // A stream's decoded data through every filter of its chain (as far as it decodes, when
    // damaged part-way); the filters of images, unknown filters and references to no stream
    // answer std::nullopt.
    std::optional<Result<std::string>> stream_data(const Object& object);

    std::vector<Page> pages() const;
    // The document's catalog: the trailer's root, else the first object typed as one.
    const Dict* catalog() const;

    // The outside tables the fonts may read, and where they note those they lack.
    void use_collections(Collections& collections) { collections_ = &collections; }
    Collections* collections() const { return collections_; }

private:
    // Collects the objects; only a resource limit stops it (a broken object is passed over).
    std::optional<Error> scan(std::string_view text);
    std::optional<Error> open_security();
    std::optional<Error> unpack_object_streams();
    // What a page takes from the nodes of the tree above it.
    struct Inherited {
        Dict resources;
        std::optional<Box> media_box, crop_box;
    };
    void walk(const Object& node, const Inherited& inherited, std::vector<Page>& out, std::size_t depth,
              std::vector<long>& seen) const;
    std::optional<Box> box(const Dict& node, const char* key) const;
    void inherit(Inherited& into, const Dict& node) const;
    Page page(const Dict& node, Inherited inherited) const;

    std::map<long, Object> objects_;
    std::map<long, Stream> streams_;
    std::vector<std::string> unpacked_;  // decoded object streams, kept for the views into them
    Dict trailer_;
    std::optional<Security> security_;
    InflateBudget budget_{limits::max_inflated_total};
    Collections* collections_ = nullptr;
};

}  // namespace pagemill::pdf
