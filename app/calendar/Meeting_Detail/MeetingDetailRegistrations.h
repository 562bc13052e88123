#pragma once

namespace app {

// The meeting detail page's storyboard and the nib of its sections.
void registerMeetingDetailInterfaceFiles();

} // namespace app
