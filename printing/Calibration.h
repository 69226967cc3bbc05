#pragma once
// A printer's calibration: where its labels really land. Printers and label stock are off by a
// millimetre or two and feed a little long or short; a shop measures it once per printer. It
// belongs to the printer, never to a document.
namespace vantu::printing {

struct TCalibration {
    // Millimetres the print moves right and down (negative: left and up).
    double offsetXMM = 0;
    double offsetYMM = 0;
    // Percent of the nominal distance between label places, across and along the feed.
    double scaleXPercent = 100;
    double scaleYPercent = 100;

    bool IsIdentity() const
    {
        return offsetXMM == 0 && offsetYMM == 0 && scaleXPercent == 100 && scaleYPercent == 100;
    }
};

inline constexpr double kMinCalibrationOffsetMM = -10;
inline constexpr double kMaxCalibrationOffsetMM = 10;
inline constexpr double kMinCalibrationScalePercent = 95;
inline constexpr double kMaxCalibrationScalePercent = 105;

} // namespace vantu::printing
