#pragma once
// A component that writes its life-cycle callbacks to a shared log, for tests
// that check the order of things.

#include "engine/core/Engine.h"

#include <string>
#include <vector>

namespace enginetest
{

using Log = std::vector<std::string>;

class Recorder : public engine::Component
{
public:
    Recorder(Log* log, std::string tag, int order = 0) : m_Log(log), m_Tag(std::move(tag)), m_Order(order) {}

    int ExecutionOrder() const override { return m_Order; }
    int Updates = 0;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override
    {
        ++Updates;
        Write("Update");
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* what) { m_Log->push_back(m_Tag + "." + what); }

    Log* m_Log;
    std::string m_Tag;
    int m_Order;
};

} // namespace enginetest
