#pragma once

namespace app {

// The links of the data-protection notice, in the order of its text.
enum class GDPRHypertext { termsOfService = 0, privacyPolicy = 1 };

} // namespace app
