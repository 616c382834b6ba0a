// The game-wide arrays: plain blocks of object pointers.
#pragma once

#include <new>

// A block of n null pointers, or null when memory is exhausted.
template <class T>
T** NewArray(int n) {
    T** array = new (std::nothrow) T*[n];
    if (array)
        for (int i = 0; i < n; ++i) array[i] = nullptr;
    return array;
}

// Deletes each object present, in index order, then the block; the variable becomes null.
template <class T>
void DeleteArray(T**& array, int n) {
    if (!array) return;
    for (int i = 0; i < n; ++i) delete array[i];
    delete[] array;
    array = nullptr;
}

// Deletes the object when present; the variable becomes null.
template <class T>
void DeleteObject(T*& object) {
    delete object;
    object = nullptr;
}
