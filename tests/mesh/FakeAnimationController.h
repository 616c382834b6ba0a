// An animation controller that only keeps its global time and logs the playback calls.
#pragma once

#include <string>
#include <vector>

#include <d3dx9.h>

// Keeps time as a plain double that AdvanceTime adds to and ResetTime zeroes. Both calls, like
// SetTrackPosition, also append a line to the log, so a test can check the resulting time and the
// order of calls that led to it. SetTrackPosition leaves the time alone.
class FakeAnimationController : public ID3DXAnimationController {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++references; }
    // Reaching zero deletes nothing, so the controller can be a plain member of a test fixture.
    ULONG Release() override { return --references; }

    UINT GetMaxNumTracks() override { return 1; }
    UINT GetNumAnimationSets() override { return 0; }
    HRESULT GetAnimationSet(UINT, LPD3DXANIMATIONSET*) override { return E_NOTIMPL; }
    HRESULT SetTrackAnimationSet(UINT, LPD3DXANIMATIONSET) override { return E_NOTIMPL; }
    HRESULT GetTrackAnimationSet(UINT, LPD3DXANIMATIONSET*) override { return E_NOTIMPL; }
    HRESULT SetTrackPosition(UINT track, DOUBLE position) override {
        // std::to_string prints six decimals, so position 0 on track 0 is logged as "track 0
        // 0.000000".
        log.push_back("track " + std::to_string(track) + " " + std::to_string(position));
        return S_OK;
    }
    HRESULT GetTrackDesc(UINT, LPD3DXTRACK_DESC) override { return E_NOTIMPL; }
    HRESULT AdvanceTime(DOUBLE step, LPD3DXANIMATIONCALLBACKHANDLER) override {
        time += step;
        log.push_back("advance " + std::to_string(step));
        return S_OK;
    }
    HRESULT ResetTime() override {
        time = 0.0;
        log.push_back("reset");
        return S_OK;
    }
    DOUBLE GetTime() override { return time; }

    ULONG references = 1;
    double time = 0.0;
    std::vector<std::string> log;
};
