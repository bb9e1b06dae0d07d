#pragma once
// Whether the answer to an envelope query lets the envelope be opened: a decision on the answer's fields,
// the signs and the master switch, with no host object involved.
#include <optional>
#include <string>

#include "platform/foundation/nsdictionary.h"

namespace zn {

struct QueryAnswer {
    long long receiveStatus = 0;  // 2: the user has it already
    long long hbStatus = 0;       // 4: none left
    std::optional<std::string> timingIdentifier;

    // The fields of the answer's JSON dictionary; nil gives an answer without them.
    static QueryAnswer from(const NSDictionary* json);
};

struct QuerySigns {
    std::optional<std::string> record;   // the queued envelope's
    std::optional<std::string> request;  // the answered request's
};

// The timing identifier to open with, or nothing when the record is to be dropped. Only an answer to the
// queued envelope's own query opens it: the signs must be present and equal, whoever sent the envelope.
std::optional<std::string> acceptedTimingIdentifier(const QueryAnswer& answer, const QuerySigns& signs,
                                                    bool autoReceive);

}  // namespace zn
