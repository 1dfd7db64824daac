// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Noise density at a marker: the level read through the resolution filter,
// brought to a 1 Hz bandwidth and corrected for the logarithmic detector,
// which reads noise low.

namespace orv::markers {

// The resolution filters are four synchronously tuned stages: their noise
// bandwidth is 1.128 times the -3 dB width (the integral of
// (1 + (2^(1/4) - 1) x^2)^-4 over the band).
inline constexpr double kNoiseBandwidthRatio = 1.128;
// The mean of the logarithm of noise power (exponentially distributed) lies
// 10 γ / ln 10 = 2.51 dB below the logarithm of its mean, γ being Euler's
// constant: a log detector with video averaging under-reads noise by this.
inline constexpr double kLogDetectorNoiseBiasDb = 2.51;

// Level per hertz (dBm/Hz from dBm, dBµV/Hz from dBµV) of the noise read at
// `level` with resolution bandwidth `rbwHz`.
double noiseDensity(double level, double rbwHz);

// The filter's noise bandwidth in hertz.
double noiseBandwidthHz(double rbwHz);

}  // namespace orv::markers
