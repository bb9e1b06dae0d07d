#pragma once
namespace host {

// Defines every host class this process's host does not lack, and the host's additions to Foundation.
void registerHostClasses();

}  // namespace host
