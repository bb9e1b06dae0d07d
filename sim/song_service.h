#pragma once
// The simulator's own song service on loopback: it answers every song-search path with a song of its
// catalogue, the user's search path ("qqmusic.php", "wyy.php") as a search server does, and covers as JPEGs.
// Each configured service host is routed to it, so requests keep their real addresses.
#include <string>

namespace sim {

struct ServedAnswer {
    std::string target;  // the path and query asked
    std::string body;    // the answer as sent
};

// Starts the service once and routes the configured hosts to it; returns its address, "127.0.0.1:PORT".
std::string songServiceAddress();
// The last answer the service sent.
ServedAnswer lastServedAnswer();

}  // namespace sim
