#pragma once

namespace basecore {
class Container;
}

namespace app {

// The capture facade, the camera, microphone and speaker previews (app scope, one each).
void registerDevicePreviewServices(basecore::Container& container);
// The microphone previews exist from start-up.
void initEagerDevicePreviewObjects(basecore::Container& container);

} // namespace app
