#include "platform/uikit/font_registry.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "platform/uikit/registered_font_data.h"

namespace uikit {
namespace {

struct SystemWeight {
    double weight;
    const char* name;
};
constexpr SystemWeight systemWeights[] = {
    {-0.8, ".SFUI-Ultralight"}, {-0.6, ".SFUI-Thin"},   {-0.4, ".SFUI-Light"},
    {0, ".SFUI-Regular"},       {0.23, ".SFUI-Medium"}, {0.3, ".SFUI-Semibold"},
    {0.4, ".SFUI-Bold"},        {0.56, ".SFUI-Heavy"},  {0.62, ".SFUI-Black"},
};

struct Registry {
    std::mutex mutex;
    std::vector<FontFace> faces;
    std::size_t systemCount;
    std::map<std::string, FontData, std::less<>> data;  // by face name
    std::atomic<std::uint64_t> dataGeneration{0};

    Registry() {
        for (auto w : systemWeights) faces.push_back({std::string(kSystemFontFamily), w.name, w.weight});
        faces.insert(faces.end(), {
                                      {"Helvetica", "Helvetica", 0},
                                      {"Helvetica", "Helvetica-Bold", 0.4},
                                      {"Helvetica Neue", "HelveticaNeue", 0},
                                      {"Helvetica Neue", "HelveticaNeue-Medium", 0.23},
                                      {"Helvetica Neue", "HelveticaNeue-Bold", 0.4},
                                      {"PingFang SC", "PingFangSC-Regular", 0},
                                      {"PingFang SC", "PingFangSC-Medium", 0.23},
                                      {"PingFang SC", "PingFangSC-Semibold", 0.3},
                                      {"Courier", "Courier", 0},
                                      {"Courier", "Courier-Bold", 0.4},
                                      {"Menlo", "Menlo-Regular", 0},
                                  });
        systemCount = faces.size();
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

bool registerFontFace(FontFace face) {
    return registerFontFile(std::move(face), nullptr);
}

bool registerFontFile(FontFace face, FontData data) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (std::any_of(r.faces.begin(), r.faces.end(), [&](const FontFace& f) { return f.name == face.name; }))
        return false;
    if (data) {
        r.data.emplace(face.name, std::move(data));
        ++r.dataGeneration;
    }
    r.faces.push_back(std::move(face));
    return true;
}

bool unregisterFontFace(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto runtimeFaces = r.faces.begin() + static_cast<std::ptrdiff_t>(r.systemCount);
    auto found = std::find_if(runtimeFaces, r.faces.end(), [&](const FontFace& f) { return f.name == name; });
    if (found == r.faces.end()) return false;
    if (r.data.erase(found->name)) ++r.dataGeneration;
    r.faces.erase(found);
    return true;
}

std::uint64_t registeredFontDataGeneration() {
    return registry().dataGeneration;
}

RegisteredFontData registeredFontData() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    RegisteredFontData out{r.dataGeneration, {}};
    for (const auto& face : r.faces)
        if (auto found = r.data.find(face.name); found != r.data.end()) out.files.push_back(found->second);
    return out;
}

std::optional<FontFace> fontFaceNamed(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto found =
        std::find_if(r.faces.begin(), r.faces.end(), [&](const FontFace& f) { return f.name == name; });
    if (found == r.faces.end()) return std::nullopt;
    return *found;
}

std::vector<std::string> fontFamilyNames() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::set<std::string> families;
    for (const auto& f : r.faces) families.insert(f.family);
    return {families.begin(), families.end()};
}

std::vector<std::string> fontNamesForFamily(std::string_view family) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    for (const auto& f : r.faces)
        if (f.family == family) names.push_back(f.name);
    return names;
}

FontFace systemFontFace(double weight) {
    // The nearest weight the system family has.
    const SystemWeight* best =
        std::min_element(std::begin(systemWeights), std::end(systemWeights),
                         [&](const SystemWeight& a, const SystemWeight& b) {
                             return std::abs(a.weight - weight) < std::abs(b.weight - weight);
                         });
    return {std::string(kSystemFontFamily), best->name, best->weight};
}

}  // namespace uikit
