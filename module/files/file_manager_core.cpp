// The runtime face of the file tools: each selector checks and unwraps its objects, runs the C++ operation,
// and hands a failure back as an error object in the caller's slot. An argument of the wrong kind makes a
// call do nothing and give NO or nil, as at every runtime face of the module.
#include "module/files/file_manager_core.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>

#include "module/core/config/runtime_arguments.h"
#include "module/files/file_error.h"
#include "module/files/tar_block.h"
#include "module/files/tar_entry_path.h"
#include "platform/foundation/foundation.h"
#include "platform/foundation/nsoutput_stream.h"

namespace {

using Core = ZNFileManagerCore;
using zn::argumentAs;

std::string textOf(const NSString* string) {
    return string ? string->utf8() : std::string();
}

bool reported(bool succeeded, const files::Error& error, NSErrorSlot slot) {
    if (!succeeded && slot) *slot = fileErrorObject(error);
    return succeeded;
}

// Path arguments: strings, or nil (the empty path); nothing when any is of another kind.
template <class... Objects>
std::optional<std::array<std::string, sizeof...(Objects)>> paths(Objects*... values) {
    std::array<std::optional<NSString*>, sizeof...(Objects)> checked{argumentAs<NSString>(values)...};
    std::array<std::string, sizeof...(Objects)> texts;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        if (!checked[i]) return std::nullopt;
        texts[i] = textOf(*checked[i]);
    }
    return texts;
}

template <bool (Core::*operation)(const std::string&, files::Error*) const>
bool onePath(Core* self, objc::SEL, objc::Object* path, NSErrorSlot slot) {
    auto given = paths(path);
    if (!given) return false;
    files::Error error;
    return reported((self->*operation)((*given)[0], &error), error, slot);
}

template <bool (Core::*operation)(const std::string&, const std::string&, files::Error*) const>
bool twoPaths(Core* self, objc::SEL, objc::Object* first, objc::Object* second, NSErrorSlot slot) {
    auto given = paths(first, second);
    if (!given) return false;
    files::Error error;
    return reported((self->*operation)((*given)[0], (*given)[1], &error), error, slot);
}

objc::Ref<Core> sharedCore(objc::Object*, objc::SEL) {
    return Core::shared();
}

// Members of the list that are not strings are left out.
bool createTar(Core* self, objc::SEL, objc::Object* archivePath, objc::Object* pathList, NSErrorSlot slot) {
    auto archive = paths(archivePath);
    auto list = argumentAs<NSArray>(pathList);
    if (!archive || !list) return false;
    std::vector<std::string> items;
    for (const objc::Ref<>& path : *list ? (*list)->items() : std::vector<objc::Ref<>>{}) {
        if (std::optional<std::string> item = stringValue(path)) items.push_back(std::move(*item));
    }
    files::Error error;
    return reported(self->createTarAtPath((*archive)[0], items, &error), error, slot);
}

// ---- the stream-level steps, over an open output stream to a file

// Writes into the stream's file through a descriptor of its own that shares the stream's place in the file;
// what was written is flushed when the step ends. False when the stream is not open.
template <class Step>
bool intoStream(objc::Object* streamObject, Step step) {
    auto stream = argumentAs<NSOutputStream>(streamObject);
    if (!stream || !*stream || (*stream)->fileDescriptor() < 0) return false;
    TarOutput out(OwnedFd(dup((*stream)->fileDescriptor())));
    bool stepped = step(out);
    return out.finish() && stepped;
}

bool fileIntoStream(Core* self, objc::SEL, objc::Object* stream, objc::Object* filePath,
                    objc::Object* basePath) {
    auto given = paths(filePath, basePath);
    return given && intoStream(stream, [&](TarOutput& out) {
               return self->addFileToTar(out, (*given)[0], (*given)[1]);
           });
}
bool folderIntoStream(Core* self, objc::SEL, objc::Object* stream, objc::Object* path,
                      objc::Object* basePath) {
    auto given = paths(path, basePath);
    return given && intoStream(stream, [&](TarOutput& out) {
               return self->addDirectoryToTar(out, (*given)[0], (*given)[1]);
           });
}
void endBlocksIntoStream(Core* self, objc::SEL, objc::Object* stream) {
    intoStream(stream, [&](TarOutput& out) {
        self->writeEndBlock(out);
        return true;
    });
}
void writeString(Core*, objc::SEL, objc::Object* text, objc::Object* block, unsigned long offset,
                 unsigned long maxLength) {
    auto string = argumentAs<NSString>(text);
    auto data = argumentAs<NSMutableData>(block);
    if (!string || !*string || !data || !*data) return;
    tar::writeString((*string)->utf8(), (*data)->mutableBytes(), offset, maxLength);
}

// ---- blocks and names

tar::Block blockOf(const NSData* data) {
    tar::Block block{};
    if (data) std::copy_n(data->bytes().begin(), std::min(data->length(), block.size()), block.begin());
    return block;
}

unsigned calculateChecksum(Core*, objc::SEL, objc::Object* block) {
    auto data = argumentAs<NSData>(block);
    return data ? tar::calculateChecksum(blockOf(*data)) : 0;
}

objc::Ref<NSString> parseString(Core*, objc::SEL, objc::Object* block, unsigned long offset,
                                unsigned long length) {
    auto data = argumentAs<NSData>(block);
    if (!data) return nullptr;
    return NSString::make(tar::parseString(blockOf(*data), offset, length));
}

objc::Ref<NSString> secureDestination(Core*, objc::SEL, objc::Object* entry, objc::Object* basePath) {
    auto given = paths(entry, basePath);
    if (!given) return nullptr;
    std::optional<std::string> path = tar::secureDestinationPath((*given)[0], (*given)[1]);
    return path ? NSString::make(*path) : nullptr;
}

// ---- file operations

objc::Ref<NSString> sandboxRoot(Core* self, objc::SEL) {
    return NSString::make(self->sandboxRootPath());
}

objc::Ref<NSArray> contents(Core* self, objc::SEL, objc::Object* path, NSErrorSlot slot) {
    auto given = paths(path);
    if (!given) return nullptr;
    files::Error error;
    std::vector<objc::Ref<ZNFileEntry>> entries = self->contentsAtPath((*given)[0], &error);
    reported(error.code == 0, error, slot);
    return NSArray::make(std::vector<objc::Ref<>>(entries.begin(), entries.end()));
}

objc::Ref<NSString> uniquePath(Core* self, objc::SEL, objc::Object* name, objc::Object* directory) {
    auto given = paths(name, directory);
    if (!given) return nullptr;
    return NSString::make(self->uniquePathForName((*given)[0], (*given)[1]));
}

void loosen(Core* self, objc::SEL, objc::Object* path) {
    if (auto given = paths(path)) self->preparePathPermissionsForDeletion((*given)[0]);
}

objc::Ref<NSString> archiveBase(Core* self, objc::SEL) {
    return NSString::make(self->archiveBasePath());
}

objc::Ref<NSArray> archives(Core* self, objc::SEL) {
    std::vector<objc::Ref<>> names;
    for (const std::string& name : self->validArchives()) names.push_back(NSString::make(name));
    return NSArray::make(std::move(names));
}

bool saveArchive(Core* self, objc::SEL, objc::Ref<NSString>* nameSlot, NSErrorSlot slot) {
    files::Error error;
    std::string name;
    if (!reported(self->saveArchiveWithName(&name, &error), error, slot)) return false;
    if (nameSlot) *nameSlot = NSString::make(name);
    return true;
}

bool clearSandbox(Core* self, objc::SEL, NSErrorSlot slot) {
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
            .method("addFileToTar:filePath:basePath:", fileIntoStream)
            .method("addDirectoryToTar:path:basePath:", folderIntoStream)
            .method("writeEndBlock:", endBlocksIntoStream)
            .method("writeString:toBlock:offset:maxLength:", writeString)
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
