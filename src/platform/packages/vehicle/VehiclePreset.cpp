/*
 * Holds three constant tables of handling numbers and hands out a reference to the one that fits
 * the preset. Each table is filled by position, so its values must follow the field order of
 * HandlingPreset: a float field added or moved there shifts the numbers here without a compile
 * error. The tables are built on the first call and live until the program ends, so callers may
 * keep the reference.
 */
#include "platform/packages/vehicle/VehiclePreset.h"

namespace eng {

const HandlingPreset& HandlingPreset::For(VehiclePreset p) {
    static const HandlingPreset truck{80,
                                      15,
                                      1.3f,
                                      4.5f,
                                      6.f,
                                      0.5f,
                                      32,
                                      2,
                                      3.5f,
                                      45,
                                      1.3f,
                                      0.45f,
                                      0.6f,
                                      0,
                                      0.6f,
                                      {0.2f, 1.f, 0.8f, 0.75f, 1.f},
                                      {0.25f, 0.95f, 0.9f, 0.75f, 1.f}};
    static const HandlingPreset bus{90,
                                    15,
                                    1.4f,
                                    5.f,
                                    6.f,
                                    0.5f,
                                    35,
                                    2,
                                    3.5f,
                                    50,
                                    1.2f,
                                    0.5f,
                                    0.7f,
                                    0,
                                    0.6f,
                                    {0.2f, 1.f, 0.8f, 0.75f, 1.f},
                                    {0.25f, 0.95f, 0.9f, 0.75f, 1.f}};
    // Only the car has downforce, which grows with the square of speed: at its 140 km/h, about
    // 38.9 m/s, 1.5 * 38.9 * 38.9 gives roughly 2270 N.
    static const HandlingPreset car{140,
                                    25,
                                    3.5f,
                                    8.f,
                                    9.f,
                                    0.8f,
                                    35,
                                    3,
                                    7.f,
                                    120,
                                    1.6f,
                                    0.4f,
                                    0.4f,
                                    1.5f,
                                    0.3f,
                                    {0.2f, 1.1f, 0.8f, 0.8f, 1.f},
                                    {0.2f, 1.05f, 0.8f, 0.85f, 1.f}};
    switch (p) {
        case VehiclePreset::Bus:
            return bus;
        case VehiclePreset::Car:
            return car;
        // Takes Custom as well as Truck, and a value outside the enum too, so there is a table to
        // return for whatever comes in.
        default:
            return truck;
    }
}

}  // namespace eng
