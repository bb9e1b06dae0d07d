#pragma once
// Keeping revoked messages: the revoke manager's onRevokeMsg: is intercepted while the switch is on, so the
// withdrawn message stays and a local notice after it says who withdrew what, and when.
namespace zn {

// The installer row.
void installRevokeInterception();

}  // namespace zn
