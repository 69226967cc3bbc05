#include "document/NameDrawing.h"

#include <chrono>
#include <stdexcept>

namespace vantu::document {
namespace {

// Far more draws than a sane document needs before giving up on chance.
constexpr int kRandomAttempts = 200000;

unsigned ClockSeed()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<unsigned>(ticks ^ (ticks >> 32));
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

} // namespace vantu::document
