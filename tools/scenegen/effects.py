"""Particle effects: soft camera-facing sprites (the engine's ParticleSystem) for the dust
behind the wheels, the water splash and the stone's explosion."""
from scene import Obj


def particles(name, id=None, active=True, pos=None, **fields):
    return Obj(name, id=id, active=active, pos=pos).comp("ParticleSystem", **fields)


def dust(n, pos):
    """Dust thrown up behind one side of a vehicle while it is fast (CarDustParticle shows it):
    light brown puffs that drift back and up, grow and fade."""
    return particles("Dust%d" % n, id="dust%d" % n, active=False, pos=pos, emissionRate=26, lifetime=1.6,
                     lifetimeJitter=0.4, direction=[0, 0.5, -1], startSpeed=1.6, spread=0.55, radius=0.3,
                     gravity=-0.25, drag=1.4, startSize=0.7, endSize=3.0, startColor=[0.80, 0.72, 0.58, 0.62],
                     endColor=[0.84, 0.78, 0.66, 0], softness=0.9, maxParticles=80)


def splash():
    """The water burst: white spray thrown up that falls back (named Ball for the SplashBurst
    clip, which switches it off at the end), and a low mist that outlasts it."""
    ball = particles("Ball", burstCount=70, emissionRate=0, lifetime=1.1, lifetimeJitter=0.35, direction=[0, 1, 0],
                     startSpeed=7, spread=0.45, radius=0.6, gravity=12, drag=0.6, startSize=0.45, endSize=1.4,
                     startColor=[0.9, 0.96, 1, 0.85], endColor=[0.8, 0.9, 1, 0], softness=0.7, maxParticles=120)
    return [ball, particles("Mist", burstCount=24, emissionRate=0, lifetime=1.0, direction=[0, 0.3, 0], startSpeed=2.5,
                       spread=1, radius=0.8, gravity=-0.5, drag=1.5, startSize=1.2, endSize=3.5,
                       startColor=[0.85, 0.92, 0.98, 0.5], endColor=[0.85, 0.92, 0.98, 0], softness=0.95,
                       maxParticles=40)]


def explosion():
    """The stone's blast: a flash of fire that adds light (named Ball for the ExplosionBurst
    clip), dark smoke that rises and spreads, and bits of rock."""
    ball = particles("Ball", burstCount=45, emissionRate=0, lifetime=0.7, lifetimeJitter=0.4, direction=[0, 1, 0],
                     startSpeed=6, spread=1, radius=0.5, gravity=-2, drag=3, startSize=1.4, endSize=3.2,
                     startColor=[1, 0.78, 0.32, 1], endColor=[0.9, 0.22, 0.05, 0], softness=0.8, additive=True,
                     maxParticles=60)
    return [ball, particles("Smoke", burstCount=36, emissionRate=0, lifetime=2.0, lifetimeJitter=0.3, direction=[0, 1, 0],
                       startSpeed=3, spread=0.8, radius=0.8, gravity=-1.2, drag=1.2, startSize=1.6, endSize=5,
                       startColor=[0.22, 0.2, 0.19, 0.75], endColor=[0.35, 0.33, 0.32, 0], softness=0.85,
                       maxParticles=60),
            particles("Debris", burstCount=18, emissionRate=0, lifetime=1.2, direction=[0, 1, 0], startSpeed=9,
                       spread=0.7, radius=0.3, gravity=14, drag=0.3, startSize=0.25, endSize=0.2,
                       startColor=[0.35, 0.3, 0.26, 1], endColor=[0.3, 0.26, 0.22, 1], softness=0.25,
                       maxParticles=20)]
