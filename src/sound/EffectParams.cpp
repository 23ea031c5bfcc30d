/*
 * Checks effect parameter sets against their ranges. Every bound is inclusive, and a set passes
 * only when all of its fields do.
 */
#include "sound/EffectParams.h"

namespace tessaly::sound {

namespace {
// Both ends are inclusive, and a NaN fails both comparisons, so a NaN value is refused.
bool in(double v, double low, double high) { return v >= low && v <= high; }
}  // namespace

bool valid(const ModulationParams& p, float maxDelay) {
  // The caller supplies the delay bound, because chorus and flanger allow different maximums.
  return in(p.wetDry, 0, 100) && in(p.depth, 0, 100) && in(p.feedback, -99, 99) && in(p.frequency, 0, 10) &&
         in(p.wave, 0, 1) && in(p.delay, 0, maxDelay) && in(p.phase, 0, 4);
}
bool valid(const EchoParams& p) {
  return in(p.wetDry, 0, 100) && in(p.feedback, 0, 100) && in(p.leftDelay, 1, 2000) && in(p.rightDelay, 1, 2000) &&
         in(p.panDelay, 0, 1);
}
bool valid(const GargleParams& p) { return in(p.rate, 1, 1000) && in(p.wave, 0, 1); }
bool valid(const ReverbParams& p) {
  return in(p.inGain, -96, 0) && in(p.mix, -96, 0) && in(p.time, 0.001, 3000) && in(p.hfRatio, 0.001, 0.999);
}
bool valid(const CompressorParams& p) {
  return in(p.gain, -60, 60) && in(p.attack, 0.01, 500) && in(p.release, 50, 3000) && in(p.threshold, -60, 0) &&
         in(p.ratio, 1, 100) && in(p.predelay, 0, 4);
}
bool valid(const EqualizerParams& p) {
  return in(p.center, 80, 16000) && in(p.bandwidth, 1, 36) && in(p.gain, -15, 15);
}

}  // namespace tessaly::sound
