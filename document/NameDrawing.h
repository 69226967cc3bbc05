#pragma once
// Names of new set nodes and elements: a fixed prefix and a random number from 1 to 99999,
// drawn again while the name is taken.
#include <QString>
#include <functional>
#include <random>
#include <vector>

namespace vantu::document {

inline constexpr int kMinNameNumber = 1;
inline constexpr int kMaxNameNumber = 99999;

// Where the numbers come from; tests script them.
class NameNumberSource {
public:
    virtual ~NameNumberSource() = default;
    // Seeds the generator again from the clock (before each element name).
    virtual void Reseed() {}
    // A number from kMinNameNumber to kMaxNameNumber.
    virtual int Next() = 0;
};

class ClockNameNumbers final : public NameNumberSource {
public:
    ClockNameNumbers();
    void Reseed() override;
    int Next() override;

private:
    // Seeded again before every element name, hundreds of thousands of times in a large
    // import: a generator whose seeding costs nothing.
    std::minstd_rand engine_;
    std::uniform_int_distribution<int> range_{kMinNameNumber, kMaxNameNumber};
};

// The process-wide source, seeded from the clock at its first use.
NameNumberSource& DefaultNameNumbers();

using NameTaken = std::function<bool(const QString& name)>;

// prefix + number, drawn from `numbers` until `isTaken` says the name is free. Should the
// source keep repeating taken names, the lowest free number is taken instead, so drawing
// always ends; raises std::runtime_error when all 99999 names are taken.
QString DrawFreeName(const QString& prefix, const NameTaken& isTaken,
                     NameNumberSource& numbers = DefaultNameNumbers());

// The number of a drawn name: `name` is `prefix` + a number of the range written as the drawing
// writes it (no sign, no leading zero). 0 for any other name.
int DrawnNumber(QStringView prefix, QStringView name);

// The numbers of the drawing range that the names of one prefix hold, counted per number: a
// document of a hundred thousand sets draws about a million numbers before its range is full,
// and a table of counters answers each without building or hashing a name.
class TakenNumbers {
public:
    TakenNumbers();
    void Add(int number);
    void Remove(int number);
    bool Taken(int number) const;
    // How many numbers of the range are taken (99999 when the range is full).
    int Count() const { return count_; }
    void Clear();

private:
    std::vector<int> holders_; // names holding each number (index 0 unused); empty: none
    int count_ = 0;
};

// As above for a caller that keeps the taken numbers of `prefix` in `numbers` and all its taken
// names behind `isTaken` (a hash set), `total` of them. While the range has a free number, numbers
// are drawn as above. Once all 99999 are taken (a document of more sets than that), the name is
// prefix + the first free number from max(99999, total) + 1 upwards: drawing ends for documents
// of any size and never renames the sets already there. Raises std::runtime_error only when
// `taken` and `total` are not the truth.
QString DrawFreeName(const QString& prefix, const TakenNumbers& taken, int total,
                     const NameTaken& isTaken, NameNumberSource& numbers = DefaultNameNumbers());

} // namespace vantu::document
