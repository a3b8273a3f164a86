// The instruction sets a path needs of the processor, written once for each path: a string in the
// path's header, e.g. MC_AVX2_SETS, is both its functions' gnu::target attribute and what its entry
// asks the processor for before the path runs.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

namespace estimation::point_loop_detail {

// An instruction set by its name in gnu::target and __builtin_cpu_supports, the name people know it
// by, and whether this processor has it.
struct InstructionSet {
    std::string_view target_name;
    const char* name = nullptr;
    bool (*present)() = nullptr;
};

#if defined(__x86_64__)
#define MC_INSTRUCTION_SET(target, known_as)                                                       \
    InstructionSet {                                                                               \
        .target_name = (target), .name = (known_as),                                               \
        .present = [] { return __builtin_cpu_supports(target) != 0; }                              \
    }
#else
// No path built here needs one: a build for another processor has no x86 entries.
#define MC_INSTRUCTION_SET(target, known_as)                                                       \
    InstructionSet {                                                                               \
        .target_name = (target), .name = (known_as), .present = nullptr                            \
    }
#endif
// Every instruction set a path may name; another is one line more.
inline constexpr InstructionSet known_instruction_sets[] = {
    MC_INSTRUCTION_SET("avx2", "AVX2"),
    MC_INSTRUCTION_SET("popcnt", "POPCNT"),
    MC_INSTRUCTION_SET("avx512f", "AVX-512F"),
    MC_INSTRUCTION_SET("avx512bw", "AVX-512BW"),
    MC_INSTRUCTION_SET("avx512vnni", "AVX-512 VNNI"),
};
#undef MC_INSTRUCTION_SET

// Where the set is in known_instruction_sets; past the end if it is not there. (An index: built
// with the sanitizers, g++ cannot compare a pointer into the table with nullptr at compile time.)
constexpr std::size_t known_instruction_set(std::string_view target_name) {
    std::size_t i = 0;
    while (i < std::size(known_instruction_sets) &&
           known_instruction_sets[i].target_name != target_name)
        ++i;
    return i;
}

// A path's instruction sets as its gnu::target attribute lists them, comma-separated; none for a
// path that needs nothing beyond what every processor of the build has. A name missing from
// known_instruction_sets fails the build where the path's entry is defined.
class PathInstructionSets {
public:
    constexpr PathInstructionSets() = default;
    // Implicit, for `.instruction_sets = MC_AVX2_SETS` in the entry.
    consteval PathInstructionSets(const char* target)
        : sets_(target) {
        for (std::string_view rest = sets_; !rest.empty(); rest = after_first(rest))
            if (known_instruction_set(first(rest)) == std::size(known_instruction_sets))
                throw "an instruction set missing from known_instruction_sets";
    }

    // The first of them, in the order listed, that this processor lacks, by the name people know
    // it by; nullptr if it has them all.
    const char* first_missing() const {
        for (std::string_view rest = sets_; !rest.empty(); rest = after_first(rest)) {
            const InstructionSet& set = known_instruction_sets[known_instruction_set(first(rest))];
            if (set.present == nullptr || !set.present())
                return set.name;
        }
        return nullptr;
    }

private:
    static constexpr std::string_view first(std::string_view list) {
        return list.substr(0, list.find(','));
    }
    static constexpr std::string_view after_first(std::string_view list) {
        const std::size_t comma = list.find(',');
        return comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }

    std::string_view sets_;
};

} // namespace estimation::point_loop_detail
