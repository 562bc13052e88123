/*
 * Supplies dial-in number records for the phone tests and brings the shared paired-connection fake
 * into phonetest, with every flag off so that a test states only what it checks.
 */
#pragma once

#include "frameworks/api/PhoneNumberService.h"
#include "tests/app/support/PairedConnectionFakes.h"

#include <optional>
#include <string>

namespace phonetest {

using apptest::FakePairedConnection;
using clientcore::DialOutStatus;

// The name is the country's, not the number's; city stays absent when left out.
inline api::AllQVXNumbersInfo dialIn(int id, std::string number, std::optional<std::string> country,
                                     std::optional<std::string> name, std::optional<std::string> city = {})
{
    api::AllQVXNumbersInfo info(id, std::move(number), false, false, false, false, 0);
    info.country = std::move(country);
    info.countryName = std::move(name);
    info.city = std::move(city);
    return info;
}

} // namespace phonetest
