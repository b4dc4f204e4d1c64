#!/usr/bin/env python3
# Writes the music loops of assets/music as sound recipes; run from assets/music. Every layer is checked
# to fill its loop to the beat, so the loop point never falls mid-note.
import json
env_lead={"attack":0.004,"decay":0.08,"sustain":0.6,"release":0.05}
env_pad={"attack":0.02,"decay":0.2,"sustain":0.5,"release":0.1}
env_bass={"attack":0.003,"release":0.03}
env_kick={"attack":0.001,"decay":0.08,"sustain":0.0,"release":0.02}
env_snare={"attack":0.001,"decay":0.09,"sustain":0.05,"release":0.03}
env_hat={"attack":0.001,"decay":0.025,"sustain":0.0,"release":0.01}
def beats(s): return sum(float(t.split(':')[1]) if ':' in t else 1 for t in s.split())
def pump(roots):
    out=[]
    for r in roots:
        n,o=r[:-1],int(r[-1])
        out += [f"{n}{o}:0.5",f"{n}{o+1}:0.5"]*4
    return ' '.join(out)
def run(roots):
    out=[]
    for r in roots:
        n,o=r[:-1],int(r[-1])
        out += [f"{n}{o}:0.5",f"{n}{o}:0.5",f"{n}{o+1}:0.5",f"{n}{o}:0.5"]*2
    return ' '.join(out)
def track(desc, tempo, bars, lead, pad, bass, kick, snare, hat, seed, peak=-6, lead_duty=0.25, vib=0.1, counter=None):
    total=bars*4
    layers=[{"wave":"square","duty":lead_duty,"tempo":tempo,"volume":0.45,"gate":0.92,"notes":lead,"repeat":2,
       "vibratoRate":5.5,"vibratoDepth":vib,"envelope":env_lead,"lowpass":5000}]
    if counter:
        layers.append({"wave":"square","duty":0.125,"tempo":tempo,"volume":0.16,"gate":0.6,"notes":counter,"repeat":2,"envelope":env_lead,"lowpass":4000})
    layers += [
      {"wave":"square","duty":0.5,"tempo":tempo,"volume":0.14,"gate":0.97,"notes":pad,"repeat":2,"envelope":env_pad,"lowpass":2500},
      {"wave":"triangle","tempo":tempo,"volume":0.8,"gate":0.8,"notes":bass,"repeat":2,"envelope":env_bass},
      {"wave":"noise","freq":180,"tempo":tempo,"volume":0.55,"gate":1,"notes":(kick*bars).strip(),"repeat":2,"envelope":env_kick,"lowpass":900},
      {"wave":"noise","freq":5000,"tempo":tempo,"volume":0.22,"gate":1,"notes":(snare*bars).strip(),"repeat":2,"envelope":env_snare},
      {"wave":"noise","freq":14000,"tempo":tempo,"volume":0.07,"gate":1,"notes":(hat*bars).strip(),"repeat":2,"envelope":env_hat}]
    for l in layers:
        assert abs(beats(l["notes"]) - total) < 1e-9, (desc, l["wave"], beats(l["notes"]), total)
    return {"description":desc,"peak":peak,"loop":True,"length":round(total*60.0/tempo,6),"crossfade":0.05,"seed":seed,"layers":layers}

tracks = {
 "title": track("title: a heroic C-minor march for the brick fort, looping every 16 s", 120, 8,
  "C5:1 G4:0.5 C5:0.5 Eb5:1 G5:1 F5:1 Eb5:0.5 D5:0.5 C5:2 Ab4:1 C5:0.5 Eb5:0.5 F5:1 Ab5:1 G5:3 R:1 "
  "C5:1 G4:0.5 C5:0.5 Eb5:1 G5:1 Bb5:1 Ab5:0.5 G5:0.5 F5:2 Eb5:1 F5:1 G5:1 Bb4:1 C5:3 R:1",
  "Eb4:4 F4:4 C4:4 D4:4 Eb4:4 D4:4 G4:2 F4:2 Eb4:4",
  pump(["C2","F2","Ab2","G2","C2","Bb2","Eb2","C2"]),
  "x:1 R:1 x:1 R:1 ", "R:1 x:1 R:1 x:1 ", "x:0.5 "*8, seed=11),
 "levelpick": track("level pick: a light, bouncy F-major tune for choosing the next battle", 132, 8,
  "F5:0.5 A5:0.5 C6:1 A5:0.5 F5:0.5 G5:1 Bb5:0.5 A5:0.5 G5:1 E5:1 F5:1 A5:0.5 G5:0.5 F5:1 D5:2 C5:4 "
  "Bb4:0.5 D5:0.5 F5:1 E5:0.5 D5:0.5 C5:1 E5:0.5 F5:0.5 G5:2 A5:1 G5:0.5 F5:0.5 E5:1 G5:2 F5:3 R:1",
  "A4:4 Bb4:4 A4:4 C5:2 A4:2 F4:4 G4:4 C5:4 A4:4",
  pump(["F2","C2","F2","Bb2","Bb2","C2","C2","F2"]),
  "x:1 R:1 x:1 R:1 ", "R:1 x:1 R:1 x:1 ", "x:0.5 "*8, seed=23, lead_duty=0.5, vib=0.05),
 "battle": track("battle: a driving E-minor loop with a running bass, kept under the shots", 150, 8,
  "E5:1.5 B4:0.5 E5:1 G5:1 F#5:1.5 D5:0.5 B4:2 C5:1.5 E5:0.5 G5:1 C6:1 B5:3 R:1 "
  "E5:1.5 B4:0.5 E5:1 G5:1 A5:1.5 G5:0.5 F#5:2 G5:1 F#5:1 E5:1 D#5:1 E5:3 R:1",
  "G4:4 F#4:4 E4:4 D#4:4 G4:4 A4:4 C5:2 B4:2 B4:4",
  run(["E2","D2","C2","B1","E2","D2","C2","E2"]),
  "x:1 R:0.5 x:0.5 x:1 R:1 ", "R:1 x:1 R:1 x:0.75 x:0.25 ", "x:0.5 "*8, seed=37, peak=-9, vib=0.08,
  counter=("B3:0.5 E4:0.5 G4:0.5 E4:0.5 "*2 + "A3:0.5 D4:0.5 F#4:0.5 D4:0.5 "*2 + "G3:0.5 C4:0.5 E4:0.5 C4:0.5 "*2
           + "F#3:0.5 B3:0.5 D#4:0.5 B3:0.5 "*2 + "B3:0.5 E4:0.5 G4:0.5 E4:0.5 "*2 + "A3:0.5 D4:0.5 F#4:0.5 D4:0.5 "*2
           + "G3:0.5 C4:0.5 E4:0.5 C4:0.5 "*2 + "B3:0.5 E4:0.5 G4:0.5 E4:0.5 "*2).strip()),
 "result": track("result screen: a calm, warm G-major tune under the tally", 100, 4,
  "B4:1 D5:1 G5:1.5 F#5:0.5 E5:1 C5:1 E5:1.5 D5:0.5 A4:1 C5:1 F#5:1 E5:0.5 D5:0.5 G5:3 R:1",
  "D4:4 E4:4 F#4:4 D4:4",
  ' '.join((f"{r}:1 {r[:-1]}{int(r[-1])+1}:1 " * 2).strip() for r in ["G2","C2","D2","G2"]),
  "x:2 x:2 ", "R:1 x:1 R:1 x:1 ", "R:0.5 x:0.5 "*4, seed=41, peak=-7, lead_duty=0.5, vib=0.12),
}
for name, rec in tracks.items():
    with open(name + ".json", "w") as f:
        f.write(json.dumps(rec, indent=1) + "\n")
    print(name, rec["length"], "s")
