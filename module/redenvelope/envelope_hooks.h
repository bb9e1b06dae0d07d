#pragma once
// The red-envelope road through the host: the message manager's hook queries and queues each selected
// envelope; the envelope logic's hook takes each query's answer and schedules the opening.
namespace zn {

// The installer row: the answer hook, then the message hook.
void installRedEnvelopeHooks();

void installEnvelopeAnswerHook();
void installEnvelopeMessageHook();

}  // namespace zn
