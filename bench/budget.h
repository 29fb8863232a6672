// The 60 fps frame budget and the figure lines every benchmark prints.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline constexpr double kBudgetMs = 1000.0 / 60.0;  // 16.667 ms

struct Figure {
    std::string name;
    double value;
    std::string unit;
    std::string target;  // "<= 50 us"
    bool met;
    std::string note;  // e.g. the share of the budget
};

inline std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

inline void Record(Figure figure) {
    for (Figure& f : Figures())
        if (f.name == figure.name) {
            f = figure;
            return;
        }
    Figures().push_back(std::move(figure));
}

// One line a figure: "FIGURE <name>: <value> <unit> (<note>); target <target>: met|MISSED".
inline int PrintFigures() {
    int missed = 0;
    std::printf("\n");
    for (const Figure& f : Figures()) {
        std::printf("FIGURE %-34s %10.3f %-6s (%s); target %s: %s\n", (f.name + ":").c_str(), f.value, f.unit.c_str(),
                    f.note.c_str(), f.target.c_str(), f.met ? "met" : "MISSED");
        if (!f.met) ++missed;
    }
    std::fflush(stdout);
    return missed;
}

inline std::string OfBudget(double ms) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %% of the 16.667 ms budget", 100.0 * ms / kBudgetMs);
    return text;
}

}  // namespace bench
