#pragma once

namespace app {

// What a loading button shows: its title, a turning spinner, or the spinner ended in a success or a
// failure mark.
enum class LoadingButtonState { notLoading, loading, loadedSuccess, loadedFailure };

} // namespace app
