#include "document/NameDrawing.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

namespace vantu::document {
namespace {

// Far more draws than a sane document needs before giving up on chance.
constexpr int kRandomAttempts = 200000;

unsigned ClockSeed()
{
    // Clock readings a few hundred nanoseconds apart are mixed (splitmix64) into unrelated
    // seeds.
    auto z = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<unsigned>(z ^ (z >> 32));
}

QString NameOf(const QString& prefix, int number)
{
    return prefix + QString::number(number);
}

} // namespace

ClockNameNumbers::ClockNameNumbers() : engine_(ClockSeed()) {}

void ClockNameNumbers::Reseed()
{
    engine_.seed(ClockSeed());
}

int ClockNameNumbers::Next()
{
    return range_(engine_);
}

NameNumberSource& DefaultNameNumbers()
{
    static ClockNameNumbers numbers;
    return numbers;
}

QString DrawFreeName(const QString& prefix, const NameTaken& isTaken, NameNumberSource& numbers)
{
    for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
        const int number = numbers.Next();
        if (number < kMinNameNumber || number > kMaxNameNumber)
            continue;
        QString name = NameOf(prefix, number);
        if (!isTaken(name))
            return name;
    }
    for (int number = kMinNameNumber; number <= kMaxNameNumber; ++number) {
        QString name = NameOf(prefix, number);
        if (!isTaken(name))
            return name;
    }
    throw std::runtime_error("No free name is left for " + prefix.toStdString());
}

int DrawnNumber(QStringView prefix, QStringView name)
{
    if (!name.startsWith(prefix))
        return 0;
    const QStringView digits = name.mid(prefix.size());
    // "TSet007" is not a name the drawing makes, and holds no number of the range.
    if (digits.isEmpty() || digits.size() > 5 || digits.front() == u'0')
        return 0;
    int number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number >= kMinNameNumber && number <= kMaxNameNumber ? number : 0;
}

TakenNumbers::TakenNumbers() = default;

void TakenNumbers::Add(int number)
{
    if (number < kMinNameNumber || number > kMaxNameNumber)
        return;
    // Made at the first number: a model copied for undo holds no table until it draws.
    if (holders_.empty())
        holders_.assign(std::size_t(kMaxNameNumber) + 1, 0);
    if (holders_[std::size_t(number)]++ == 0)
        ++count_;
}

void TakenNumbers::Remove(int number)
{
    if (Taken(number) && --holders_[std::size_t(number)] == 0)
        --count_;
}

bool TakenNumbers::Taken(int number) const
{
    return number >= kMinNameNumber && number <= kMaxNameNumber && !holders_.empty() &&
           holders_[std::size_t(number)] > 0;
}

void TakenNumbers::Clear()
{
    holders_.clear();
    count_ = 0;
}

QString DrawFreeName(const QString& prefix, const TakenNumbers& taken, int total,
                     const NameTaken& isTaken, NameNumberSource& numbers)
{
    constexpr int kRange = kMaxNameNumber - kMinNameNumber + 1;
    if (taken.Count() < kRange) {
        for (int attempt = 0; attempt < kRandomAttempts; ++attempt) {
            const int number = numbers.Next();
            if (number >= kMinNameNumber && number <= kMaxNameNumber && !taken.Taken(number))
                return NameOf(prefix, number);
        }
        for (int number = kMinNameNumber; number <= kMaxNameNumber; ++number) {
            if (!taken.Taken(number))
                return NameOf(prefix, number);
        }
    }
    // At most total - 99999 names lie above the range, so one of the next that many + 1
    // numbers is free.
    const long long first = std::max<long long>(kMaxNameNumber, total) + 1;
    const long long last = first + std::max(total - kRange, 0);
    for (long long number = first; number <= last; ++number) {
        QString name = prefix + QString::number(number);
        if (!isTaken(name))
            return name;
    }
    throw std::runtime_error("No free name is left for " + prefix.toStdString());
}

} // namespace vantu::document
