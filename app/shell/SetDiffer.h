#pragma once

namespace app {

// What two sets hold apart and in common.
template <typename Set> struct SetDifference {
    Set setOneOnly;
    Set setTwoOnly;
    Set commonSubset;
};

// Splits two sets (std::set or std::unordered_set of any element type) into what only the first holds,
// what only the second holds and what both hold. The inputs are not changed.
class SetDiffer final {
public:
    SetDiffer() = delete;

    template <typename Set> static SetDifference<Set> diff(const Set& setOne, const Set& setTwo)
    {
        SetDifference<Set> result;
        for (const auto& element : setOne) {
            if (setTwo.count(element))
                result.commonSubset.insert(element);
            else
                result.setOneOnly.insert(element);
        }
        for (const auto& element : setTwo) {
            if (!setOne.count(element))
                result.setTwoOnly.insert(element);
        }
        return result;
    }
};

} // namespace app
