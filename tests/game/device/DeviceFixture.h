#pragma once
// A main scene for the device services on the headless platform (temp
// preferences, silent audio, fake haptics), with input fed by the test.

#include "engine/core/Engine.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Platform.h"
#include "platform/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

namespace device_test
{

class DeviceFixture : public ::testing::Test
{
protected:
    DeviceFixture() { game::SetPlatform(Platform.Services()); }
    ~DeviceFixture() override { game::SetPlatform({}); }

    void Finish() { Engine.Scenes().FinishBuilding(Main); }
    void PressBack() { Input.Feed(platform::InputEvent{platform::InputEventType::BackKeyDown}); }

    platform::HeadlessPlatform Platform;
    engine::Engine Engine;
    engine::Input Input{Engine};
    engine::Scene& Main = Engine.Scenes().CreateScene("Main");
    engine::HeadlessDriver Driver{Engine};
};

} // namespace device_test
