#include "identify/naming/ReginaLink.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace zindle {

regina::Link reginaLink(const LinkData& data) {
    return regina::Link::fromData(data.signs.begin(), data.signs.end(), data.components.begin(),
                                  data.components.end());
}

// Regina offers no walk over the terms, so its own printing is read back:
// "a^-2 z^2 + 2 a^-2 - a^-4".
Polynomial homflyTerms(const regina::Laurent2<regina::Integer>& homfly) {
    Polynomial out;
    if (homfly.isZero()) return out;
    std::istringstream in(homfly.str("a", "z"));
    std::string token;
    Term term{0, 0, 1};
    long long sign = 1;
    bool open = false;
    auto close = [&] {
        if (open) out.push_back({term.a, term.z, sign * term.coefficient});
        term = {0, 0, 1};
        sign = 1;
        open = false;
    };
    while (in >> token) {
        if (token == "+" || token == "-") {
            close();
            sign = token == "-" ? -1 : 1;
            continue;
        }
        if (token[0] == '-') {
            sign = -sign;
            token.erase(0, 1);
        }
        open = true;
        if (token[0] == 'a' || token[0] == 'z') {
            int e = token.size() > 2 && token[1] == '^' ? std::atoi(token.c_str() + 2) : 1;
            (token[0] == 'a' ? term.a : term.z) = e;
        } else {
            term.coefficient = std::atoll(token.c_str());
        }
    }
    close();
    return normalised(out);
}

regina::Laurent<regina::Integer> alexanderOf(const Polynomial& homfly) {
    // The Conway polynomial is the HOMFLY-PT polynomial at alpha = 1, and
    // z^2 = t - 2 + 1/t.
    std::map<int, long long> conway;
    for (const Term& t : homfly) conway[t.z] += t.coefficient;
    regina::Laurent<regina::Integer> result;
    const regina::Laurent<regina::Integer> square(-1, {1, -2, 1});
    for (const auto& [power, c] : conway) {
        if (c == 0 || power < 0 || power % 2) continue;
        regina::Laurent<regina::Integer> term(0);
        for (int i = 0; i < power / 2; ++i) term *= square;
        term *= regina::Integer(c);
        result += term;
    }
    return result;
}

}  // namespace zindle
