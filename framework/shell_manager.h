// The framework's shell manager. The tool holds no shell control, so it is created and deleted at the
// places the framework's applications do, and does nothing in between.
#pragma once

class CShellManager {
public:
    CShellManager() = default;
    virtual ~CShellManager() = default;
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;
};
