#pragma once

#include <functional>
#include <string>

namespace vantu::barcode {

enum TvnQrEccLevel { QrEccLevelL, QrEccLevelM, QrEccLevelQ, QrEccLevelH };
enum TvnQrMode { QrAutomatic, QrNumeric, QrAlphanumeric, QrBytes, QrKanji };

// Settings of the QR Code encoder. Every accepted change calls OnChange so the owning
// control repaints.
class TvnQRParams {
public:
    TvnQrEccLevel EccLevel() const { return eccLevel_; }
    TvnQrMode Mode() const { return mode_; }
    bool MicroQR() const { return microQR_; }
    int Version() const { return version_; }
    int Mask() const { return mask_; }
    const std::string& FileName() const { return fileName_; }
    int Checksum() const { return checksum_; }

    void SetEccLevel(TvnQrEccLevel v);
    void SetMode(TvnQrMode v);
    // Turning Micro QR on limits Version to 4.
    void SetMicroQR(bool v);
    // Outside 0..40 (0..4 for Micro QR) the call is ignored.
    void SetVersion(int v);
    // 0..7 or -1 (chosen by penalty); anything else raises "QR code bad mask value".
    void SetMask(int v);
    void SetFileName(const std::string& v);
    void SetChecksum(int v);

    // Written back by the encoder after every successful encoding.
    int UsedVersion = 0;
    int UsedMask = 0;
    bool UsedMicroQR = false;
    TvnQrMode UsedMode = QrAutomatic;
    TvnQrEccLevel UsedECCLevel = QrEccLevelM;

    std::function<void()> OnChange;

    // Copies the settings (not the notification hook).
    void Assign(const TvnQRParams& other);

private:
    void Changed() const
    {
        if (OnChange)
            OnChange();
    }

    TvnQrEccLevel eccLevel_ = QrEccLevelM;
    TvnQrMode mode_ = QrAutomatic;
    bool microQR_ = false;
    int version_ = 0;
    int mask_ = 0;
    std::string fileName_;
    int checksum_ = 0;
};

enum TvnDataMatrixEncoding {
    dmeAutomatic,
    dmeASCII,
    dmeBinary,
    dmeEDIFACT,
    dmeText,
    dmeX12,
    dmeC40
};

enum TvnDataMatrixVersion {
    vnDMAutomatic,
    vnDM10x10,
    vnDM12x12,
    vnDM14x14,
    vnDM16x16,
    vnDM18x18,
    vnDM20x20,
    vnDM22x22,
    vnDM24x24,
    vnDM26x26,
    vnDM32x32,
    vnDM36x36,
    vnDM40x40,
    vnDM44x44,
    vnDM48x48,
    vnDM52x52,
    vnDM64x64,
    vnDM72x72,
    vnDM80x80,
    vnDM88x88,
    vnDM96x96,
    vn104x104,
    vnDM120x120,
    vnDM132x132,
    vnDM144x144,
    vnDM8x18,
    vnDM8x32,
    vnDM12x26,
    vnDM12x36,
    vnDM16x36,
    vnDm16x48
};

class TvnDataMatrixParams {
public:
    TvnDataMatrixEncoding Encoding() const { return encoding_; }
    TvnDataMatrixVersion Version() const { return version_; }
    void SetEncoding(TvnDataMatrixEncoding v);
    void SetVersion(TvnDataMatrixVersion v);

    std::function<void()> OnChange;

    void Assign(const TvnDataMatrixParams& other);

private:
    void Changed() const
    {
        if (OnChange)
            OnChange();
    }

    TvnDataMatrixEncoding encoding_ = dmeAutomatic;
    TvnDataMatrixVersion version_ = vnDMAutomatic;
};

enum TvnRatio { ra20, ra25, ra30 };

// The engine's parameter groups. Only the QR Code and Data Matrix groups matter to the
// nine symbologies of this system; the rest keep their defaults.
class TvnParams {
public:
    TvnParams();
    TvnParams(const TvnParams&) = delete;
    TvnParams& operator=(const TvnParams&) = delete;

    int SegmentCount = 1;
    int SegmentIndex = 0;
    int ECI = -1;
    TvnRatio Ratio = ra20;
    bool GS1 = false;
    std::string FileID;

    TvnDataMatrixParams DataMatrix;
    TvnQRParams QRCode;

    // Forwarded from both groups.
    std::function<void()> OnChange;

    void Assign(const TvnParams& other);
};

} // namespace vantu::barcode
