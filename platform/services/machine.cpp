#include "platform/services/machine.h"

#include <mutex>

namespace services {
namespace {

std::mutex machineMutex;
std::string& machine() {
    static std::string identifier = "iPhone15,2";
    return identifier;
}

}  // namespace

std::string machineIdentifier() {
    std::lock_guard lock(machineMutex);
    return machine();
}

void setMachineIdentifier(std::string identifier) {
    std::lock_guard lock(machineMutex);
    machine() = std::move(identifier);
}

}  // namespace services
