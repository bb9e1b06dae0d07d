// The runtime face of the file tools: each selector unwraps its objects, runs the C++ operation, and
// hands a failure back as an error object in the caller's slot.
#include "module/files/file_manager_core.h"

#include <algorithm>

#include "module/files/file_error.h"
#include "module/files/tar_block.h"
#include "module/files/tar_entry_path.h"
#include "platform/foundation/foundation.h"

namespace {

using Core = ZNFileManagerCore;

std::string textOf(const NSString* string) {
    return string ? string->utf8() : std::string();
}

bool reported(bool succeeded, const files::Error& error, ZNFileErrorSlot slot) {
    if (!succeeded && slot) *slot = ZNFileError::make(error);
    return succeeded;
}

template <bool (Core::*operation)(const std::string&, files::Error*) const>
bool onePath(Core* self, objc::SEL, NSString* path, ZNFileErrorSlot slot) {
    files::Error error;
    return reported((self->*operation)(textOf(path), &error), error, slot);
}

template <bool (Core::*operation)(const std::string&, const std::string&, files::Error*) const>
bool twoPaths(Core* self, objc::SEL, NSString* first, NSString* second, ZNFileErrorSlot slot) {
    files::Error error;
    return reported((self->*operation)(textOf(first), textOf(second), &error), error, slot);
}

objc::Ref<Core> sharedCore(objc::Object*, objc::SEL) {
    return Core::shared();
}

bool createTar(Core* self, objc::SEL, NSString* archivePath, NSArray* paths, ZNFileErrorSlot slot) {
    std::vector<std::string> items;
    for (const objc::Ref<>& path : paths ? paths->items() : std::vector<objc::Ref<>>{}) {
        if (std::optional<std::string> item = stringValue(path)) items.push_back(std::move(*item));
    }
    files::Error error;
    return reported(self->createTarAtPath(textOf(archivePath), items, &error), error, slot);
}

tar::Block blockOf(const NSData* data) {
    tar::Block block{};
    if (data) std::copy_n(data->bytes().begin(), std::min(data->length(), block.size()), block.begin());
    return block;
}

unsigned calculateChecksum(Core*, objc::SEL, NSData* block) {
    return tar::calculateChecksum(blockOf(block));
}

objc::Ref<NSString> parseString(Core*, objc::SEL, NSData* block, unsigned long offset, unsigned long length) {
    return NSString::make(tar::parseString(blockOf(block), offset, length));
}

objc::Ref<NSString> secureDestination(Core*, objc::SEL, NSString* entry, NSString* basePath) {
    std::optional<std::string> path = tar::secureDestinationPath(textOf(entry), textOf(basePath));
    return path ? NSString::make(*path) : nullptr;
}

objc::Ref<NSString> sandboxRoot(Core* self, objc::SEL) {
    return NSString::make(self->sandboxRootPath());
}

objc::Ref<NSArray> contents(Core* self, objc::SEL, NSString* path, ZNFileErrorSlot slot) {
    files::Error error;
    std::vector<objc::Ref<ZNFileEntry>> entries = self->contentsAtPath(textOf(path), &error);
    reported(error.code == 0, error, slot);
    return NSArray::make(std::vector<objc::Ref<>>(entries.begin(), entries.end()));
}

objc::Ref<NSString> uniquePath(Core* self, objc::SEL, NSString* name, NSString* directory) {
    return NSString::make(self->uniquePathForName(textOf(name), textOf(directory)));
}

void loosen(Core* self, objc::SEL, NSString* path) {
    self->preparePathPermissionsForDeletion(textOf(path));
}

objc::Ref<NSString> archiveBase(Core* self, objc::SEL) {
    return NSString::make(self->archiveBasePath());
}

objc::Ref<NSArray> archives(Core* self, objc::SEL) {
    std::vector<objc::Ref<>> names;
    for (const std::string& name : self->validArchives()) names.push_back(NSString::make(name));
    return NSArray::make(std::move(names));
}

bool saveArchive(Core* self, objc::SEL, objc::Ref<NSString>* nameSlot, ZNFileErrorSlot slot) {
    files::Error error;
    std::string name;
    if (!reported(self->saveArchiveWithName(&name, &error), error, slot)) return false;
    if (nameSlot) *nameSlot = NSString::make(name);
    return true;
}

bool clearSandbox(Core* self, objc::SEL, ZNFileErrorSlot slot) {
    files::Error error;
    return reported(self->clearSandboxData(&error), error, slot);
}

}  // namespace

objc::Class ZNFileManagerCore::staticClass() {
    static const objc::Class cls =
        objc::ClassBuilder<Core>("ZNFileManagerCore", objc::rootClass())
            .classMethod("shared", sharedCore)
            .method("createTarAtPath:fromPaths:error:", createTar)
            .method("extractTarAtPath:toDestination:error:", twoPaths<&Core::extractTarAtPath>)
            .method("calculateChecksum:", calculateChecksum)
            .method("parseStringFromBlock:offset:length:", parseString)
            .method("secureTarDestinationPathForEntry:basePath:", secureDestination)
            .method("sandboxRootPath", sandboxRoot)
            .method("contentsAtPath:error:", contents)
            .method("createFolderNamed:atPath:error:", twoPaths<&Core::createFolderNamed>)
            .method("deleteItemAtPath:error:", onePath<&Core::deleteItemAtPath>)
            .method("renameItemAtPath:toName:error:", twoPaths<&Core::renameItemAtPath>)
            .method("uniquePathForName:inDirectory:", uniquePath)
            .method("copyItemAtPath:toDirectory:error:", twoPaths<&Core::copyItemAtPath>)
            .method("moveItemAtPath:toDirectory:error:", twoPaths<&Core::moveItemAtPath>)
            .method("removeContentsAtPath:error:", onePath<&Core::removeContentsAtPath>)
            .method("copyDirectory:to:error:", twoPaths<&Core::copyDirectory>)
            .method("copyContentsFromDirectory:toDirectory:error:",
                    twoPaths<&Core::copyContentsFromDirectory>)
            .method("preparePathPermissionsForDeletion:", loosen)
            .method("removeArchiveAtPath:error:", onePath<&Core::removeArchiveAtPath>)
            .method("archiveBasePath", archiveBase)
            .method("validArchives", archives)
            .method("saveArchiveWithName:error:", saveArchive)
            .method("restoreArchiveNamed:error:", onePath<&Core::restoreArchiveNamed>)
            .method("deleteArchiveNamed:error:", onePath<&Core::deleteArchiveNamed>)
            .method("clearSandboxData:", clearSandbox)
            .get();
    return cls;
}

ZNFileManagerCore* ZNFileManagerCore::shared() {
    // Never destroyed: background packing may still be running when statics go.
    static ZNFileManagerCore* const instance = [] {
        auto* core = new ZNFileManagerCore;
        core->setIsa(staticClass());
        return core;
    }();
    return instance;
}

namespace {
// Registered at load, so that callers reaching the tools by class name find them from the start.
[[maybe_unused]] const objc::Class registeredCore = ZNFileManagerCore::staticClass();
}  // namespace
