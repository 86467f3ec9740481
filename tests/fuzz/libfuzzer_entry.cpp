// One libFuzzer program per target: QV_FUZZ_TARGET names the entry point.
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return qvfuzz::QV_FUZZ_TARGET(data, size);
}
