#pragma once
// Cases of a parameterised suite that carry a `name`: the test and its printed parameter are called by it,
// so a failure says which case it was.
#include <ostream>
#include <string>

namespace text::test_support {

struct CaseName {
    template <class ParamInfo>
    std::string operator()(const ParamInfo& testCase) const {
        return testCase.param.name;
    }
};

template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

}  // namespace text::test_support
