#include "module/settings/configurable.h"

#include <algorithm>
#include <initializer_list>

namespace zn::settings {
namespace {

bool answersAll(const objc::Object* object, std::initializer_list<const char*> selectors) {
    return object && std::all_of(selectors.begin(), selectors.end(), [object](const char* selector) {
               return objc::respondsToSelector(object, objc::sel(selector));
           });
}

}  // namespace

bool isConfigurableItem(const objc::Object* object) {
    return answersAll(object, {"title", "setTitle:", "detail", "setDetail:"});
}

bool isConfigurableCell(const objc::Object* object) {
    return answersAll(object, {"configureWithItem:", "updateAppearance"});
}

}  // namespace zn::settings
