// Base of every 3-D drawable: render-state blocks, translation, scale, orientation and the distance to the camera.
#pragma once

#include <d3dx9math.h>

#include "BlendState.h"
#include "Camera.h"
#include "LightState.h"

class SceneObject {
public:
    SceneObject();
    virtual ~SceneObject() = default;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // The base draws nothing: -1.
    virtual int Draw();
    virtual void Advance(double timeStep);

    // Distance 0, flags on, position at the origin, no camera, then ResetTransform; the blocks stay.
    void Reset();

    void SetPosition(float x, float y, float z);
    void SetScale(float sx, float sy, float sz);
    void SetScale(float s);
    // Appends a turn about the fixed axis (0, axisSign, 0) or (0, 0, axisSign), in degrees.
    void RotateY(float degrees, float axisSign);
    void RotateZ(float degrees, float axisSign);
    void ResetOrientation();
    void ResetTranslation();
    void ResetScale();
    // Translation, orientation and scale to identity; position, flags and distance stay.
    void ResetTransform();
    void SetTranslateEnabled(BYTE flag);
    void SetScaleEnabled(BYTE flag);
    void SetRotateEnabled(BYTE flag);
    void SetTransformFlags(BYTE translate, BYTE scale, BYTE rotate);
    void SetAllTransformFlags(BYTE flag);

    const D3DXMATRIX* GetTranslationMatrix() const { return &translationMatrix; }
    const D3DXMATRIX* GetScaleMatrix() const { return &scaleMatrix; }
    // The matrix of the orientation; null for a null out.
    D3DXMATRIX* GetRotationMatrix(D3DXMATRIX* out) const;
    // Identity x scale x rotation x translation, each factor only when its flag is on; null for a null out.
    D3DXMATRIX* GetWorldMatrix(D3DXMATRIX* out) const;
    BYTE IsTranslateEnabled() const { return translateEnabled; }
    BYTE IsScaleEnabled() const { return scaleEnabled; }
    BYTE IsRotateEnabled() const { return rotateEnabled; }

    Camera* GetCamera() const { return camera; }
    float GetCameraDistance() const { return cameraDistance; }
    // Null: -1, the camera stays. Otherwise 0.
    int SetCamera(Camera* newCamera);
    // Distance from the camera's eye to the position: 0, or -1 without a camera (distance stays).
    int UpdateCameraDistance();

    LightState lightState;
    BlendState blendState;

private:
    void Rotate(const D3DXVECTOR3& axis, float degrees);

    float cameraDistance;
    BYTE translateEnabled;
    BYTE scaleEnabled;
    BYTE rotateEnabled;
    D3DXMATRIX translationMatrix;
    D3DXMATRIX scaleMatrix;
    D3DXQUATERNION orientation;
    D3DXVECTOR3 position;
    Camera* camera;
};
