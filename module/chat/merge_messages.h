#pragma once
// Message merge's reads of the host: a chat's message nodes, the message of a node or a cell, and what
// merging needs of a message (cached on the message while its create time stays the same), and the flags
// attached.
#include "module/chat/merge_logic.h"
#include "platform/foundation/nsarray.h"
#include "platform/objc/runtime.h"

namespace zn::merge {

// The first non-empty node list of the chat screen, or nil.
objc::Ref<NSArray> nodesOfController(const objc::Object* controller);
// The list as a cell reaches it through its table's data source, or nil.
objc::Ref<NSArray> nodesOfDataSource(const objc::Object* dataSource);
objc::Ref<> messageOfNode(const objc::Object* node);
objc::Ref<> messageOfCell(const objc::Object* cell);

// Nil for a nil message. Valid while the message lives and its create time stays.
const Message* messageFacts(const objc::Object* message);

void attachFlags(const objc::Object* message, Flags flags);
Flags attachedFlags(const objc::Object* message);

}  // namespace zn::merge
