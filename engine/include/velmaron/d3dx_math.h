// D3DX's 2-D transformation, shared by the engine and the recording fake engine.
#pragma once

#include "compat/d3d9.h"

// Builds M = Msc^-1 * Msr^-1 * Ms * Msr * Msc * Mrc^-1 * Mr * Mrc * Mt (row vectors),
// D3DX's documented formula. Null vectors mean identity for their step.
D3DXMATRIX* VelmaronMatrixTransformation2D(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                           float scalingRotation, const D3DXVECTOR2* scaling,
                                           const D3DXVECTOR2* rotationCenter, float rotation,
                                           const D3DXVECTOR2* translation);
