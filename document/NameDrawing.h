#pragma once
// Names of new set nodes and elements: a fixed prefix and a random number from 1 to 99999,
// drawn again while the name is taken.
#include <QString>
#include <functional>
#include <random>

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
    std::mt19937 engine_;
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

} // namespace vantu::document
