#pragma once
// The song-search services whose answers carry the song card: their hosts, configured when the module is
// built, and the paths the services answer on.
#include <array>
#include <string>
#include <string_view>

namespace zn::songcard {

// A request is a song-search request when its absolute URL text contains one of these, in this order.
const std::array<std::string, 15>& endpointMarkers();

bool containsEndpointMarker(std::string_view absoluteURL);

}  // namespace zn::songcard
