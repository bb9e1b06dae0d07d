#include "module/chat/merge_config.h"

#include <string>

#include "platform/defaults/user_defaults.h"
#include "platform/foundation/nsnumber.h"

namespace {

using zn::merge::Settings;

constexpr const char* kEnable = "com.zuq.messagemerge.enable";
constexpr const char* kGroupSpacingSelf = "com.zuq.messagemerge.groupSpacingSelf";
constexpr const char* kGroupSpacingOther = "com.zuq.messagemerge.groupSpacingOther";
constexpr const char* kPrivateSpacing = "com.zuq.messagemerge.privateSpacing";
constexpr const char* kHideLeft = "com.zuq.messagemerge.hideLeftAvatar";
constexpr const char* kHideRight = "com.zuq.messagemerge.hideRightAvatar";
constexpr const char* kAvatarPosition = "com.zuq.messagemerge.mergedAvatarPosition";
constexpr const char* kCustomLogic = "com.zuq.messagemerge.enableCustomLogic";
constexpr const char* kTimeWindow = "com.zuq.messagemerge.timeWindow";

NSUserDefaults& defaults() {
    return *NSUserDefaults::standardUserDefaults();
}

void write(const Settings& s) {
    defaults().setBool(s.enableMerge, kEnable);
    defaults().setDouble(s.groupSpacingSelf, kGroupSpacingSelf);
    defaults().setDouble(s.groupSpacingOther, kGroupSpacingOther);
    defaults().setDouble(s.privateSpacing, kPrivateSpacing);
    defaults().setBool(s.hideLeftAvatar, kHideLeft);
    defaults().setBool(s.hideRightAvatar, kHideRight);
    defaults().setInteger(s.mergedAvatarPosition, kAvatarPosition);
    defaults().setBool(s.enableCustomMergeLogic, kCustomLogic);
    defaults().setInteger(s.mergeTimeWindow, kTimeWindow);
    defaults().synchronize();
}

}  // namespace

struct WMMConfigMethods {
    static WMMConfig* config(objc::Object* self) { return static_cast<WMMConfig*>(self); }

    static objc::Ref<> shared(objc::Object*, objc::SEL) { return &WMMConfig::shared(); }
    static objc::Ref<> defaultValues(objc::Object*, objc::SEL) { return WMMConfig::defaultValues(); }
    static void registerDefaults(objc::Object*, objc::SEL) {
        defaults().registerDefaults(WMMConfig::defaultValues().get());
    }
    static void reload(objc::Object* self, objc::SEL) {
        config(self)->setSettings(Settings{
            .enableMerge = defaults().boolForKey(kEnable),
            .groupSpacingSelf = defaults().doubleForKey(kGroupSpacingSelf),
            .groupSpacingOther = defaults().doubleForKey(kGroupSpacingOther),
            .privateSpacing = defaults().doubleForKey(kPrivateSpacing),
            .hideLeftAvatar = defaults().boolForKey(kHideLeft),
            .hideRightAvatar = defaults().boolForKey(kHideRight),
            .mergedAvatarPosition = defaults().integerForKey(kAvatarPosition),
            .enableCustomMergeLogic = defaults().boolForKey(kCustomLogic),
            .mergeTimeWindow = defaults().integerForKey(kTimeWindow),
        });
    }
    static void save(objc::Object* self, objc::SEL) { write(config(self)->settings_); }
    static void resetToDefaults(objc::Object* self, objc::SEL) {
        write(Settings{});
        config(self)->reload();
    }

    template <auto Member>
    static auto get(objc::Object* self, objc::SEL) {
        return config(self)->settings_.*Member;
    }
    template <auto Member, class V>
    static void set(objc::Object* self, objc::SEL, V value) {
        Settings s = config(self)->settings_;
        s.*Member = value;
        config(self)->setSettings(s);
    }
    template <auto Member, class V, class Builder>
    static void property(Builder& b, const char* name, const char* setter) {
        b.method(name, get<Member>).method(setter, set<Member, V>);
    }

    static objc::Class define() {
        objc::ClassBuilder<WMMConfig> b("WMMConfig", objc::rootClass());
        b.classMethod("shared", shared).classMethod("defaultValues", defaultValues);
        b.method("registerDefaults", registerDefaults).method("reload", reload).method("save", save);
        b.method("resetToDefaults", resetToDefaults);
        property<&Settings::enableMerge, bool>(b, "enableMerge", "setEnableMerge:");
        property<&Settings::groupSpacingSelf, double>(b, "groupSpacingSelf", "setGroupSpacingSelf:");
        property<&Settings::groupSpacingOther, double>(b, "groupSpacingOther", "setGroupSpacingOther:");
        property<&Settings::privateSpacing, double>(b, "privateSpacing", "setPrivateSpacing:");
        property<&Settings::hideLeftAvatar, bool>(b, "hideLeftAvatar", "setHideLeftAvatar:");
        property<&Settings::hideRightAvatar, bool>(b, "hideRightAvatar", "setHideRightAvatar:");
        property<&Settings::mergedAvatarPosition, long>(b, "mergedAvatarPosition",
                                                        "setMergedAvatarPosition:");
        property<&Settings::enableCustomMergeLogic, bool>(b, "enableCustomMergeLogic",
                                                          "setEnableCustomMergeLogic:");
        property<&Settings::mergeTimeWindow, long>(b, "mergeTimeWindow", "setMergeTimeWindow:");
        return b.get();
    }
};

objc::Class WMMConfig::staticClass() {
    static const objc::Class cls = WMMConfigMethods::define();
    return cls;
}

WMMConfig& WMMConfig::shared() {
    static WMMConfig* const instance = [] {
        WMMConfig* made = objc::cast<WMMConfig>(staticClass()->createInstance()).leak();
        made->registerDefaults();
        made->reload();
        return made;
    }();
    return *instance;
}

objc::Ref<NSDictionary> WMMConfig::defaultValues() {
    const Settings d;
    auto entry = [](const char* key, objc::Ref<> value) {
        return NSDictionary::Entry{NSString::make(key), value};
    };
    return NSDictionary::make({entry(kEnable, NSNumber::boolean(d.enableMerge)),
                               entry(kGroupSpacingSelf, NSNumber::real(d.groupSpacingSelf)),
                               entry(kGroupSpacingOther, NSNumber::real(d.groupSpacingOther)),
                               entry(kPrivateSpacing, NSNumber::real(d.privateSpacing)),
                               entry(kHideLeft, NSNumber::boolean(d.hideLeftAvatar)),
                               entry(kHideRight, NSNumber::boolean(d.hideRightAvatar)),
                               entry(kAvatarPosition, NSNumber::integer(d.mergedAvatarPosition)),
                               entry(kCustomLogic, NSNumber::boolean(d.enableCustomMergeLogic)),
                               entry(kTimeWindow, NSNumber::integer(d.mergeTimeWindow))});
}

void WMMConfig::setSettings(const Settings& s) {
    settings_ = s;
    ++generation_;
}

namespace {
[[maybe_unused]] const objc::Class registered = WMMConfig::staticClass();
}  // namespace
