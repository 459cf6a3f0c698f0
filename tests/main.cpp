#include "support/memory_limit.h"
#include "toolkit/sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    zent::limit_memory();
    const zent::Sandbox sandbox;
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
