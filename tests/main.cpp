#include "storage/locations.h"
#include "support/memory_limit.h"
#include "toolkit/sandbox.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    zent::limit_memory();
    const zent::Sandbox sandbox;
    // Instruments start empty, also on a machine where the factory content is installed.
    zent::set_factory_data_dir(zent::user_data_dir().getChildFile("no factory content"));
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
