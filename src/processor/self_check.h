#pragma once

namespace zent {

/// Whether this build computes the vector operations of the DSP code wrongly on this processor.
/// The first call in the process runs the checks and logs their outcome, so a log should be open. Any thread.
bool has_simd_errors();

} // namespace zent
